#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace game {

// What a placement rule does, one step at a time, in the order its family lists them.
enum class PlacementStep {
    BodyKinematic,   // the body on the object itself
    ColliderOff,     // the object's own box collider
    DragOff,         // the drag pause begins
    NewParent,       // under the family's holder, keeping the world pose
    LocalPosition,   // the item's pose; x mirrored on a second hand
    LocalRotation,   // the item's angle about z; mirrored on a second hand
    LocalScale,      // the same on all three axes
    FreezeAll,       // constraints of the body in `RB`
    ZeroGravity,     // gravity scale of the body on the object itself
    ResumeCall,      // `scrptru` after 1 s
    ShowLayer,       // the table overlay
    ShowLeftLayer,   // the photo-studio overlays
    ShowRightLayer,  //
    PlayCheckState,  // the bag's check animator starts the bag's check state
    SignCall,        // `signtru` after 1.5 s
};

// Where a family's new-parent step puts the object.
enum class PlacementHolder {
    FigureOfHand,  // `c1parent`..`c12parent`, by the figure whose hand was touched
    Table,         // `tableparent`
    Studio,        // `studioparent`
    CheckOfBag,    // `b1parent`..`b4parent`, by the bag's own number
};

// One own name of a family with the values of its steps. A pose step whose value an item does not
// have is not one of that item's steps ("f3" has no rotation, only "d1" a scale).
struct PlacementItem {
    std::string name;
    std::optional<engine::Vec3> position;  // on a first hand, or the only one
    std::optional<float> degrees;
    std::optional<float> scale;
    int number = 0;     // the bag's number, for its check slots
    std::string state;  // the check state its animator starts
};

// A touched name of a family; for a hand, its figure and which of the two hands it is.
struct PlacementTarget {
    std::string name;
    int figure = 0;       // 1..12 for a hand
    bool second = false;  // "iNa": the pose is mirrored
};

struct RuleFamily {
    std::string name;
    PlacementHolder holder;
    std::vector<PlacementStep> steps;
    std::vector<PlacementItem> items;
    std::vector<PlacementTarget> targets;
};

// The eight families of the placement rules; every (item, target) pair of a family is one rule.
const std::vector<RuleFamily>& ruleFamilies();

}  // namespace game
