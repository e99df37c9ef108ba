/*
 * Carries a garment with the pointer and puts it on a body it touches. Each drag event turns its
 * collider off, moves it to the drag layer and turns the body collider of each empty holder back
 * on. Letting go restores collider and gravity, so the garment is placed by a contact that follows
 * the drag. The contact handler looks for rows of a table that match the garment and the body,
 * then parents, places and freezes the garment. The body colliders thus record which holders can
 * still be entered.
 */
#include "game/activities/cloth.h"

#include <string>

#include "engine/math.h"
#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Constraints::FreezeAll;

constexpr std::size_t kHolders = 6;
constexpr float kWornScale = 0.92586f;

enum class Own { Tag, Name };

// The holder number indexes both chparent and body, so the two lists must run in the same order. A
// garment named "dress7" that touches "body6" goes into holder 5 at local y 84, against 76 in the
// other five.
struct Fit {
    Own test;
    const char* own;
    const char* bodyName;
    std::size_t holder;
    engine::Vec3 at;
};

// clang-format off
constexpr Fit kFits[] = {
    {Own::Tag,  "men",    "body1",  0, {0, 0, 0}},
    {Own::Tag,  "men",    "body2",  1, {0, 0, 0}},
    {Own::Tag,  "men",    "body3",  2, {0, 0, 0}},
    {Own::Tag,  "men",    "body4",  3, {0, 0, 0}},
    {Own::Tag,  "men",    "body5",  4, {0, 0, 0}},
    {Own::Tag,  "men",    "body6",  5, {0, 0, 0}},
    {Own::Name, "dress7", "body1",  0, {0, 76, 0}},
    {Own::Name, "dress7", "body2",  1, {0, 76, 0}},
    {Own::Name, "dress7", "body3",  2, {0, 76, 0}},
    {Own::Name, "dress7", "body4",  3, {0, 76, 0}},
    {Own::Name, "dress7", "body5",  4, {0, 76, 0}},
    {Own::Name, "dress7", "body6",  5, {0, 84, 0}},
    {Own::Tag,  "women",  "body7",  0, {0, 0, 0}},
    {Own::Tag,  "women",  "body8",  1, {0, 0, 0}},
    {Own::Tag,  "women",  "body9",  2, {0, 0, 0}},
    {Own::Tag,  "women",  "body10", 3, {0, 0, 0}},
    {Own::Tag,  "women",  "body11", 4, {0, 0, 0}},
    {Own::Tag,  "women",  "body12", 5, {0, 0, 0}},
};
// clang-format on

}  // namespace

void Cloth::onDrag() {
    SceneObject& self = object();
    followPointer(self);
    setBoxCollider(self, false);
    setGravityScale(self, 0);
    // A worn garment was left kinematic and fully frozen; this and the next step undo that so it
    // can fall later.
    setBodyType(self, engine::BodyType::Dynamic);
    freezeRotationOnly(*rb);
    setImage(self, false);
    child->show();
    self.setParent(parent);
    // After the re-parenting, so the holder this garment just left opens again in this same event.
    for (std::size_t i = 0; i < kHolders; ++i)
        if (holdsNone(chparent[i])) setBoxCollider(body[i], true);
}

void Cloth::onDragEnd() {
    SceneObject& self = object();
    setBoxCollider(self, true);
    setGravityScale(self, 1);
}

void Cloth::onContactBegin(const engine::Contact& contact) {
    SceneObject& self = object();
    const std::string& touched = contact.other().name();
    // Every rule is tested on every contact, in table order; none stops another.
    for (const Fit& fit : kFits) {
        bool own = fit.test == Own::Tag ? self.tag() == fit.own : self.name() == fit.own;
        if (!own || touched != fit.bodyName) continue;
        setImage(self, true);
        child->hide();
        self.setParent(chparent[fit.holder]);
        // The position is local, so it is set after the re-parenting to be measured from the
        // holder.
        self.setLocalPosition(fit.at);
        self.setLocalScale(kWornScale);
        setBodyType(self, engine::BodyType::Kinematic);
        rb->setConstraints(FreezeAll);
        // Tested after setParent, so the garment just put on is already among the holder's
        // children.
        if (holdsOne(chparent[fit.holder])) setBoxCollider(body[fit.holder], false);
    }
}

void Cloth::describe(engine::ClassInfo<Cloth>& c) {
    c.slot("child", &Cloth::child)
        .slot("parent", &Cloth::parent)
        .slot("chparent", &Cloth::chparent)
        .slot("body", &Cloth::body)
        .slot("rb", &Cloth::rb);
}

}  // namespace game
