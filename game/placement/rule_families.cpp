/*
 * Holds the placement rules as data: each family lists its steps in running order, the own names
 * it applies to and the names they may touch. Small builders make the items and targets, and
 * ruleFamilies() assembles them once. The optional values matter as much as the numbers, because a
 * pose step whose value is missing is left out of the finished rule.
 */
#include "game/placement/rule_families.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace game {

namespace {

using S = PlacementStep;
using H = PlacementHolder;

constexpr int kFigures = 12;

// The 24 hands in rule order: "i1", "i1a", "i2", "i2a", ... "i12", "i12a".
std::vector<PlacementTarget> hands(std::initializer_list<const char*> without = {}) {
    // Each entry carries its figure and side, so "i7a" becomes figure 7 with second set. Names in
    // `without` are skipped, which leaves those pairs without a rule in this family.
    std::vector<PlacementTarget> out;
    for (int n = 1; n <= kFigures; ++n) {
        for (bool second : {false, true}) {
            std::string name = "i" + std::to_string(n) + (second ? "a" : "");
            if (std::find(without.begin(), without.end(), name) == without.end()) out.push_back({name, n, second});
        }
    }
    return out;
}

// The figure stays 0 and second stays false, so a pose on such a target is not mirrored.
std::vector<PlacementTarget> only(const char* name) { return {{name}}; }

PlacementItem named(std::string name) {
    PlacementItem item;
    item.name = std::move(name);
    return item;
}

// Leaving out degrees is different from passing 0: without a value the rotation step is dropped
// and the object keeps its angle, while 0 would set it.
PlacementItem posed(const char* name, float x, float y, std::optional<float> degrees = std::nullopt) {
    PlacementItem item = named(name);
    item.position = engine::Vec3{x, y, 0};
    item.degrees = degrees;
    return item;
}

// Gives several names one shared pose, for items that sit in the hand alike.
std::vector<PlacementItem> posedAll(std::initializer_list<const char*> names, float x, float y, float degrees) {
    std::vector<PlacementItem> out;
    for (const char* n : names) out.push_back(posed(n, x, y, degrees));
    return out;
}

std::vector<PlacementItem> figures() {
    std::vector<PlacementItem> out;
    for (int n = 1; n <= kFigures; ++n) out.push_back(named("c" + std::to_string(n)));
    return out;
}

// The number selects the bag's own check slots, and the state must be one that this bag's animator
// knows. Only bag 1 is given a position here, so the local position step falls away for bags 2 to
// 4.
PlacementItem checked(int bag, const char* state, std::optional<engine::Vec3> position = std::nullopt) {
    PlacementItem item = named("bag" + std::to_string(bag));
    item.position = position;
    item.number = bag;
    item.state = state;
    return item;
}

// Works on its own copy of the item and returns it, so it can wrap posed() inside the list.
PlacementItem withScale(PlacementItem item, float scale) {
    item.scale = scale;
    return item;
}

}  // namespace

// The list is built on the first call and the same object is returned afterwards, which keeps the
// pointers held by the placement table valid. Step order is part of the data, so reordering a list
// changes what runs first. Sweets leave out "i7a" and "i8", so their 4 items and 22 hands give 88
// rules, against 7 times 24, or 168, for the flowers.
const std::vector<RuleFamily>& ruleFamilies() {
    // clang-format off
    static const std::vector<RuleFamily> families = {
        {"flowers into hands", H::FigureOfHand,
         {S::BodyKinematic, S::ColliderOff, S::DragOff, S::NewParent, S::LocalPosition, S::LocalRotation, S::FreezeAll, S::ZeroGravity, S::ResumeCall},
         {posed("f1", -117, 52,    10),
          posed("f3", -115, 39),
          posed("f4", -117, 47.8f),
          posed("f5", -111, 65,    10),
          posed("f6", -113, 51,    10),
          posed("f7", -117, 53,    10),
          posed("f8", -115, 48,    10)},
         hands()},
        {"seating at the table", H::Table,
         {S::ShowLayer, S::NewParent},
         figures(), only("table")},
        {"seating in the photo studio", H::Studio,
         {S::NewParent, S::ShowLeftLayer, S::ShowRightLayer},
         figures(), only("photo studio")},
        {"tickets into hands", H::FigureOfHand,
         {S::BodyKinematic, S::DragOff, S::ColliderOff, S::NewParent, S::LocalPosition, S::LocalRotation, S::FreezeAll, S::ZeroGravity, S::ResumeCall},
         posedAll({"btic", "rtic", "gtic"}, -114, 31, 20),
         hands()},
        {"bags into hands", H::FigureOfHand,
         {S::NewParent, S::LocalPosition, S::LocalRotation, S::DragOff, S::BodyKinematic, S::FreezeAll, S::ZeroGravity, S::ResumeCall},
         posedAll({"bag1", "bag2", "bag3", "bag4"}, -136.5f, -68.79881f, -9.775001f),
         hands()},
        {"bag check", H::CheckOfBag,
         {S::NewParent, S::PlayCheckState, S::LocalPosition, S::ColliderOff, S::DragOff, S::FreezeAll, S::ZeroGravity, S::SignCall},
         {checked(1, "checking bags", engine::Vec3{-6, -7, 0}),
          checked(2, "b2"),
          checked(3, "b3"),
          checked(4, "b4")},
         only("machine")},
        {"cups into hands", H::FigureOfHand,
         {S::NewParent, S::LocalPosition, S::LocalRotation, S::ColliderOff, S::BodyKinematic, S::DragOff, S::ResumeCall},
         posedAll({"cup1", "cup2", "cup3", "cup4", "cup5"}, -116, 34, 30),
         hands()},
        {"sweets into hands", H::FigureOfHand,
         {S::ColliderOff, S::NewParent, S::LocalPosition, S::LocalRotation, S::LocalScale, S::BodyKinematic, S::DragOff, S::ResumeCall},
         {withScale(posed("d1", -125, 37, 30), 1),
          posed("d2", -125, 37, 30),
          posed("d3", -125, 37, 30),
          posed("d4", -125, 37, 30)},
         hands({"i7a", "i8"})},
    };
    // clang-format on
    return families;
}

}  // namespace game
