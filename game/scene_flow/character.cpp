#include "game/scene_flow/character.h"

#include <string>

#include "engine/engine.h"
#include "game/scene_flow/static_variable.h"
#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

constexpr WorldBox kBox{-9, 9, -4, 1.5f};
// Bounds both the re-opening loop in onDrag and the "chair1" to "chair17" rules, so the seats list
// needs at least this many entries.
constexpr int kSeats = 17;
constexpr float kCarryScale = 0.8f;
constexpr float kSnapScale = 0.7f;
constexpr float kSeatScale = 0.577272f;
constexpr const char* kPassThroughTags[] = {"Player", "col", "item", "Finish", "eat"};

}  // namespace

// The rides and scene changes hand these method names to invoke as strings, so a renamed target
// must be changed here and at its invoke call together.
void Character::describe(engine::ClassInfo<Character>& c) {
    c.slot("Parent", &Character::Parent)
        .slot("grid", &Character::grid)
        .slot("objec", &Character::objec)
        .slot("bg", &Character::bg)
        .slot("back", &Character::back)
        .slot("slide1", &Character::slide1)
        .slot("slide2", &Character::slide2)
        .slot("jump", &Character::jump)
        .slot("jumpcharacter", &Character::jumpcharacter)
        .slot("studio", &Character::studio)
        .slot("photo", &Character::photo)
        .slot("jumper1", &Character::jumper1)
        .slot("jumperch1", &Character::jumperch1)
        .slot("slidech1", &Character::slidech1)
        .slot("slidech2", &Character::slidech2)
        .slot("slidech3", &Character::slidech3)
        .slot("side1", &Character::side1)
        .slot("side2", &Character::side2)
        .slot("UpAndDown", &Character::UpAndDown)
        .slot("BED", &Character::BED)
        .slot("CHAIR", &Character::CHAIR)
        .slot("flyingscene", &Character::flyingscene)
        .slot("flyingch", &Character::flyingch)
        .slot("dreamchair", &Character::dreamchair)
        .slot("dream", &Character::dream)
        .slot("eyesight", &Character::eyesight)
        .slot("liftch", &Character::liftch)
        .slot("seats", &Character::seats)
        .slot("rb", &Character::rb)
        .slot("count", &Character::count)
        .slot("click", &Character::click)
        .method("OnbtnClick", &Character::OnbtnClick)
        .method("GetTrue", &Character::GetTrue)
        .method("Get1True", &Character::Get1True)
        .method("Get2True", &Character::Get2True)
        .method("SlideCharacterFalse", &Character::SlideCharacterFalse)
        .method("Slide2CharacterFalse", &Character::Slide2CharacterFalse)
        .method("Slide3CharacterFalse", &Character::Slide3CharacterFalse)
        .method("Scene1GetTrue", &Character::Scene1GetTrue)
        .method("Scene2GetTrue", &Character::Scene2GetTrue)
        .method("OutDoorSceneGetTrue", &Character::OutDoorSceneGetTrue);
}

// ---- dragging

void Character::onDrag() {
    // Undoes whatever the last placement left behind: parent, scale, rotation, body type and
    // constraints are all written again. The parent is set before the scale because a local scale
    // is measured against the parent.
    SceneObject& self = object();
    followPointer(self);
    setBoxCollider(self, false);
    setGravityScale(self, 0);
    self.setParent(Parent);
    self.setLocalScale(kCarryScale);
    clampToBox(self, kBox);
    self.setLocalRotation(0);
    // sitOn leaves the body kinematic; this makes it dynamic again so that it can fall after
    // release.
    setBodyType(self, engine::BodyType::Dynamic);
    self.moveToLastChild();
    // Replaces the FreezeAll set by seats and holders. Rotation stays locked, so the figure keeps
    // upright while it moves.
    rb->setConstraints(engine::Constraints::FreezeRotation);

    // Holder re-opening: the holder this figure was just lifted out of is empty by now.
    for (int k = 0; k < kSeats; ++k)
        if (holdsNone(seats[k])) setBoxCollider(seats[k], true);
    if (holdsNone(studio)) {
        setBoxCollider(studio, true);
        photo->hide();
    }
    if (holdsNone(dreamchair)) {
        setBoxCollider(dreamchair, true);
        dream->hide();
    }
    if (holdsNone(jumperch1)) {
        setBoxCollider(jumperch1, true);
        playState(jumper1, "small jumper2");
    }
    // The animator goes off first so that the fixed angle can stand. If side1 is empty and side2
    // is taken, the beam goes to -20, the same tilt sitOnSeesaw gives for side2; if both are empty
    // it is levelled to 0.
    if (holdsNone(side1)) {
        setBoxCollider(side1, true);
        setAnimator(UpAndDown, false);
        if (holdsOne(side2)) UpAndDown->setLocalRotation(-20);
        if (holdsNone(side2) && holdsNone(side1)) UpAndDown->setLocalRotation(0);
    }
    // Mirror of the block above: with only side1 taken the beam goes to 20.
    if (holdsNone(side2)) {
        setBoxCollider(side2, true);
        setAnimator(UpAndDown, false);
        if (holdsOne(side1)) UpAndDown->setLocalRotation(20);
        if (holdsNone(side2) && holdsNone(side1)) UpAndDown->setLocalRotation(0);
    }
    if (objec->activeInHierarchy()) closePanel();
    if (holdsNone(liftch)) setBoxCollider(liftch, true);
}

// Gives back the collider and gravity that onDrag took away. The parent stays the drag layer until
// a contact rule sets another.
void Character::onDragEnd() {
    setBoxCollider(object(), true);
    setGravityScale(object(), 1);
}

// ---- panel

void Character::OnbtnClick() {
    // The first press takes count from 0 to 1 and opens the panel; the second takes it to 2, and
    // closePanel puts it back to 0.
    if (selectedIs(*this, "Button")) {
        count = raiseCounter(count);
        click->play();
        if (count == 1) {
            back->show();
            playState(grid, "grid1");
            playState(bg, "bg1");
            objec->show();
        }
        if (count == 2) closePanel();
    }
    if (selectedIs(*this, "back")) closePanel();
}

// Shared by the second press, the "back" button and a drag that starts with the panel open.
// Clearing count here makes the next press an opening one, whichever way the panel was closed.
void Character::closePanel() {
    back->hide();
    playState(grid, "grid2");
    playState(bg, "bg2");
    objec->hide();
    count = 0;
}

// ---- contact rules

void Character::onContactBegin(const engine::Contact& contact) {
    // No rule ends the search, so one contact can fire several: an object may match by name and
    // again by tag. Both matchers also demand that this figure itself is tagged "Player".
    SceneObject& other = contact.other();
    auto named = [&](const std::string& n) { return object().tag() == "Player" && other.name() == n; };
    auto tagged = [&](const std::string& t) { return object().tag() == "Player" && other.tag() == t; };

    // clang-format off
    if (named("1st portion"))  { if (snapInto(liftch)) leaveByLift("Scene1GetTrue"); }
    if (named("down"))         { if (snapInto(liftch)) leaveByLift("Scene2GetTrue"); }
    // "Chair2" with a capital is a different object name from "chair2" in the loop below, yet both
    // place the figure in seats[1], as "character1" does.
    if (named("Chair2"))       sitOnChairOrBed();
    if (named("side1"))        sitOnSeesaw(side1, 20);
    if (named("side2"))        sitOnSeesaw(side2, -20);
    if (named("jump1"))        { if (snapInto(jumperch1)) playState(jumper1, "small jumper1"); }
    if (named("Studio"))       { if (snapInto(studio)) photo->show(); }
    if (named("character"))    sitOn(seats[0], {19.29999f, 6.600021f, 0}, 0.5684633f);
    if (named("character1"))   sitOn(seats[1], {16, 0, 0}, kSeatScale);
    // Names count from 1 and the list from 0: "chair1" uses seats[0] and "chair17" uses seats[16].
    for (int k = 1; k <= kSeats; ++k)
        if (named("chair" + std::to_string(k))) sitOn(seats[k - 1], {0, 0, 0}, kSeatScale);
    // The object called "slide1" plays the double in slide1, while the one called "slide" plays
    // slide2. Both names match again in the second set below, whose position is written last.
    if (named("slide1"))       rideFirstSet(slide1, "GetTrue");
    if (named("slide"))        rideFirstSet(slide2, "Get1True");
    if (named("trampoline"))   bounceOnTrampoline();
    for (const char* t : kPassThroughTags)
        if (tagged(t)) passThrough(object(), other);
    if (tagged("Layer"))       object().setParent(&other);
    if (named("slide"))        rideSecondSet(slidech1, {0, 0, 0}, "SlideCharacterFalse", 1.5);
    if (named("slide1"))       rideSecondSet(slidech1, {-17, -240, 0}, "SlideCharacterFalse", 2);
    if (named("slide2"))       rideSecondSet(slidech2, {-588, -240, 0}, "Slide2CharacterFalse", 2);
    if (named("slide3"))       rideSecondSet(slidech3, {-17, -240, 0}, "Slide3CharacterFalse", 2);
    if (named("dream chair"))  sitInDreamChair();
    if (named("jump"))         takeFlight();
    // clang-format on
}

// Snap with the holder guard: returns whether the holder now holds one (and is closed).
bool Character::snapInto(const Ref<SceneObject>& holder) {
    // The parent must change first: the zero position means the holder's own origin, and the guard
    // looks at the holder with this figure already in it.
    SceneObject& self = object();
    self.setParent(holder);
    self.setLocalPosition({0, 0, 0});
    self.setLocalScale(kSnapScale);
    rb->setConstraints(engine::Constraints::FreezeAll);
    setBoxCollider(self, false);
    return holderGuard(holder);
}

// Only the first figure in the cabin hands its name over; the drag pause lasts until the scene goes.
void Character::leaveByLift(const char* sceneTarget) {
    setAnimator(liftch, true);
    StaticVariable::characterName.set(object().name(), engine());
    setEnabled(false);
    engine().log().info(*StaticVariable::characterName.get());
    invoke(sceneTarget, 4);
}

// The piece shows as a chair or a bed, and the active look decides the pose. If both were active
// the bed pose would win, being applied last; if neither is, the figure is parented and frozen
// with no pose written.
void Character::sitOnChairOrBed() {
    SceneObject& self = object();
    self.setParent(seats[1]);
    rb->setConstraints(engine::Constraints::FreezeAll);
    setBoxCollider(self, false);
    if (CHAIR->activeInHierarchy()) {
        self.setLocalPosition({0, 0, 0});
        self.setLocalScale(kSnapScale);
    }
    if (BED->activeInHierarchy()) lieOnBed(self, {70, 21, 0});
    holderGuard(seats[1]);
}

// The first figure on side1 tilts the beam to 20. When a second takes side2 the beam is set to
// -20, and with both sides held the animator takes over the movement.
void Character::sitOnSeesaw(const Ref<SceneObject>& side, float beamDegrees) {
    SceneObject& self = object();
    self.setParent(side);
    self.setLocalPosition({0, 0, 0});
    self.setLocalScale(kSnapScale);
    self.setLocalRotation(0);
    rb->setConstraints(engine::Constraints::FreezeAll);
    setBoxCollider(self, false);
    if (holderGuard(side)) UpAndDown->setLocalRotation(beamDegrees);
    if (holdsOne(side1) && holdsOne(side2)) setAnimator(UpAndDown, true);
}

// A false result comes after the figure has already been parented and frozen, so the early return
// skips only the dream, not the placement.
void Character::sitInDreamChair() {
    if (!snapInto(dreamchair)) return;
    dream->show();
    eyesight->setLocalPosition({3, 65, 0});
}

// Seats keep the figure's own collider on and hold it with a kinematic body instead.
void Character::sitOn(const Ref<SceneObject>& seat, Vec3 position, float scale) {
    // Position and scale are relative to the seat, so they follow the parent change. onDrag
    // reverses both the kinematic body and the freeze.
    SceneObject& self = object();
    self.setParent(seat);
    self.setLocalPosition(position);
    self.setLocalScale(scale);
    setBodyType(self, engine::BodyType::Kinematic);
    rb->setConstraints(engine::Constraints::FreezeAll);
    holderGuard(seat);
}

// ---- rides: the figure hides while its double plays the ride; a timed call brings it back

void Character::rideFirstSet(const Ref<SceneObject>& rideDouble, const char* target) {
    // The target must be the method that hides this same double, since nothing else here ends the
    // ride.
    object().hide();
    rideDouble->show();
    invoke(target, 4);
    object().setLocalPosition({0, 0, 0});
}

// Takes its own position and delay, because the figure reappears at that spot, relative to its
// current parent, when the target runs.
void Character::rideSecondSet(const Ref<SceneObject>& rideDouble, Vec3 position, const char* target, double seconds) {
    object().hide();
    rideDouble->show();
    object().setLocalPosition(position);
    invoke(target, seconds);
}

// The trampoline's collider stays off for the nine seconds of the jump and is turned on again by
// Get2True.
void Character::bounceOnTrampoline() {
    object().hide();
    jumpcharacter->show();
    setBoxCollider(jump, false);
    playState(jump, "jump");
    invoke("Get2True", 9);
    object().setLocalPosition({0, 0, 0});
}

// The flight neither snaps nor pauses: every contact with "jump" asks for another load.
void Character::takeFlight() {
    flyingscene->show();
    flyingch->show();
    StaticVariable::characterName.set(object().name(), engine());
    engine().log().info(*StaticVariable::characterName.get());
    invoke("OutDoorSceneGetTrue", 30);
}

// ---- timed-call targets

void Character::GetTrue() {
    object().show();
    slide1->hide();
}

void Character::Get1True() {
    object().show();
    slide2->hide();
}

void Character::Get2True() {
    object().show();
    jumpcharacter->hide();
    setBoxCollider(jump, true);
}

// Ends the second-set ride for both "slide" and "slide1", since they share the double slidech1.
void Character::SlideCharacterFalse() {
    object().show();
    slidech1->hide();
}

void Character::Slide2CharacterFalse() {
    object().show();
    slidech2->hide();
}

void Character::Slide3CharacterFalse() {
    object().show();
    slidech3->hide();
}

void Character::Scene1GetTrue() { engine().loadScene("First Floor"); }
void Character::Scene2GetTrue() { engine().loadScene("Ground Floor"); }
void Character::OutDoorSceneGetTrue() { engine().loadScene("Selection"); }

}  // namespace game
