/*
 * Carries a board piece with the pointer and turns its contacts into changes on the board. A drag
 * event puts it under the drag layer without gravity; letting go returns it to the home layer and
 * gives its weight back. The contact rules then hide the piece, fix it to what it touched or let
 * it pass. The visibility of lock1, lock2 and lock3 is the state the rules work on: a lock piece
 * that finds all three active hides the layer object.
 */
#include "game/activities/dino_scene.h"

#include <string>

#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::BodyType;
using engine::Ref;
using engine::SceneObject;
using engine::Constraints::FreezeAll;

constexpr int kPictures = 12;  // pieces "puzzle1" to "puzzle12"

}  // namespace

// invoke finds LayerGetTrue and HammerGetFalse by these strings, so a renamed method needs the
// same change here and at its invoke call.
void DinoScene::describe(engine::ClassInfo<DinoScene>& c) {
    c.slot("parent", &DinoScene::parent)
        .slot("parent1", &DinoScene::parent1)
        .slot("lock1", &DinoScene::lock1)
        .slot("lock2", &DinoScene::lock2)
        .slot("lock3", &DinoScene::lock3)
        .slot("layer", &DinoScene::layer)
        .slot("rb", &DinoScene::rb)
        .slot("puzzle", &DinoScene::puzzle)
        .slot("startposition", &DinoScene::startposition)
        .method("LayerGetTrue", &DinoScene::LayerGetTrue)
        .method("HammerGetFalse", &DinoScene::HammerGetFalse);
}

// The piece's collider stays as it is, so its rules fire while it is carried.
void DinoScene::onDrag() {
    SceneObject& self = object();
    followPointer(self);
    self.setParent(parent1);
    setGravityScale(self, 0);
    setBodyType(self, BodyType::Dynamic);
    // Follows setParent because the order among siblings is the one under the new parent.
    self.moveToLastChild();
    freezeRotationOnly(*rb);
    // Lifting the round piece takes back the two locks that sitInRound1 showed; lock3 is left as
    // it is.
    if (self.name() == "round") {
        lock1->hide();
        lock2->hide();
    }
}

void DinoScene::onDragEnd() {
    SceneObject& self = object();
    setBoxCollider(self, true);
    self.setParent(parent);
    freezeRotationOnly(*rb);
    setGravityScale(self, 1);
}

void DinoScene::onContactBegin(const engine::Contact& contact) {
    SceneObject& self = object();
    SceneObject& other = contact.other();
    auto player = [&] { return self.tag() == "Player"; };
    auto is = [&](const std::string& name) { return self.name() == name; };
    auto touched = [&](const std::string& name) { return other.name() == name; };
    auto touchedTag = [&](const std::string& tag) { return other.tag() == tag; };

    auto lockTest = [&] {
        if (lock1->activeInHierarchy() && lock2->activeInHierarchy() && lock3->activeInHierarchy()) layer->hide();
    };
    // The test comes after show so that the new lock counts too: with lock1 and lock3 already
    // active, placing lock2 completes the set.
    auto lock = [&](const Ref<SceneObject>& shown) {
        self.hide();
        shown->show();
        lockTest();
    };
    // Sets no local position, unlike sitInRound1, which puts the piece at its holder's origin.
    auto stick = [&] {
        self.setParent(&other);
        setBodyType(self, BodyType::Kinematic);
        rb->setConstraints(FreezeAll);
    };
    // Shows two locks but leaves the test to the lock pieces: placing lock3 afterwards finds all
    // three active and hides the layer.
    auto sitInRound1 = [&] {
        self.setParent(&other);
        self.setLocalPosition({0, 0, 0});
        setGravityScale(self, 0);
        setBodyType(self, BodyType::Kinematic);
        rb->setConstraints(FreezeAll);
        lock1->show();
        lock2->show();
    };
    auto picture = [&] {
        self.hide();
        setImage(other, true);
    };
    // Starts a timed chain: LayerGetTrue shows the layer after 2 seconds and HammerGetFalse hides
    // lock1 one second later, 3 seconds after the hit. The piece is hidden before the first delay
    // starts, so the chain depends on delayed calls still reaching a hidden object.
    auto hammer = [&] {
        self.hide();
        lock1->show();
        other.hide();
        invoke("LayerGetTrue", 2);
    };

    // Every rule is tested on every contact, in this order.
    // clang-format off
    if (player() && touched("Player"))    passThrough(self, other);
    if (player() && touchedTag("chair"))  passThrough(self, other);
    if (player() && touchedTag("Player")) passThrough(self, other);
    if (player() && touched("layer"))     passThrough(self, other);
    if (player() && touched("collider"))  stick();
    if (is("lock1") && touched("layer"))  lock(lock1);
    if (is("lock2") && touched("layer"))  lock(lock2);
    if (is("lock3") && touched("layer"))  lock(lock3);
    if (is("round") && touched("round1")) sitInRound1();
    if (is("board item") && touched("stand")) {
        self.hide();
        layer->show();
    }
    // Whole names are compared, so "puzzle1" fits "puzzle1" but not "puzzle11".
    for (int n = 1; n <= kPictures; ++n)
        if (is("puzzle" + std::to_string(n)) && touched("puzzle" + std::to_string(n))) picture();
    if (is("hammer") && touched("hammer")) hammer();
    // clang-format on
}

void DinoScene::LayerGetTrue() {
    layer->show();
    invoke("HammerGetFalse", 1);
}

void DinoScene::HammerGetFalse() { lock1->hide(); }

}  // namespace game
