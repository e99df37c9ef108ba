#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

// The mechanisms that the game's components repeat, each with its own constants and order.
namespace game {

// A rectangle in world units that pointer following clamps a carried object into.
struct WorldBox {
    float xMin, xMax, yMin, yMax;
};

constexpr float kPointerDepth = 100;
// The local scale of a figure lying on a bed, whichever figure it is.
constexpr float kBedScale = 0.626536f;
constexpr int kScreenModeWidth = 1280;
constexpr int kScreenModeHeight = 768;

// Moves the object's origin under the pointer: the pointer's screen position from the global input
// state, turned into a world point at depth 100 by the main camera. No grab offset.
void followPointer(engine::SceneObject& o);

// Below the low bound gives the low bound, otherwise the smaller of the value and the high bound.
float clampAxis(float value, float low, float high);
// Clamps the world position, x then y; z stays.
void clampToBox(engine::SceneObject& o, const WorldBox& box);

// The pose of a figure lying on a bed: turned to -80 degrees, at the bed scale, at `at` in its
// holder (rotation, scale, position, in this order).
void lieOnBed(engine::SceneObject& figure, engine::Vec3 at);

// The object's own box collider on or off (a missing one is a fault).
void setBoxCollider(engine::SceneObject& o, bool on);
void setBoxCollider(const engine::Ref<engine::SceneObject>& o, bool on);
// The object's own image on or off: only its picture goes; the object stays active (a missing one is
// a fault).
void setImage(engine::SceneObject& o, bool on);
// The rigid body on the object itself.
void setGravityScale(engine::SceneObject& o, float g);
void setBodyType(engine::SceneObject& o, engine::BodyType t);
// A given body (a component's `rb` slot): freeze x is written first and at once replaced, so only
// rotation stays frozen; the body sees both writes.
void freezeRotationOnly(engine::RigidBody& rb);

// Holder child counts: only snapped objects are children of a holder.
bool holdsNone(const engine::Ref<engine::SceneObject>& holder);
bool holdsOne(const engine::Ref<engine::SceneObject>& holder);

// Holder guard: right after a snap, a holder that now holds one closes (its own box collider goes
// off). Returns whether it closed, for the holders that add a step of their own then.
bool holderGuard(const engine::Ref<engine::SceneObject>& holder);

// Click counter step: one up. A counter the scene data preset to the largest int wraps round
// instead of overflowing.
int raiseCounter(int counter);
// One down; the smallest int wraps round to the largest.
int lowerCounter(int counter);

// Pass-through: ignore all further contacts between the first collider of each object.
void passThrough(engine::SceneObject& own, engine::SceneObject& other);

// Animator of an object: start a state by name, switch on or off.
void playState(const engine::Ref<engine::SceneObject>& o, const std::string& state);
void setAnimator(const engine::Ref<engine::SceneObject>& o, bool on);

// The screen mode the game asks for: 1280 x 768, full screen.
void requestScreenMode(engine::Component& c);

// Click dispatch: whether the UI object the event system holds as selected has this exact name,
// read afresh at every call. No selection is a fault (the click changes nothing).
bool selectedIs(engine::Component& c, const std::string& name);
bool selectedTagIs(engine::Component& c, const std::string& tag);
// The same tests for handlers where a click without a selected object matches no entry and is
// no fault.
bool selectedNameMatches(engine::Component& c, const std::string& name);
bool selectedTagMatches(engine::Component& c, const std::string& tag);

// Show-one switch: shows list[index] and hides every other entry, in list order.
void showOne(const engine::RefList<engine::SceneObject>& set, std::size_t index);
// The same over the first `count` entries only; a list shorter than that is a fault.
void showOne(const engine::RefList<engine::SceneObject>& set, std::size_t index, std::size_t count);

// Switches on the animator of each of the first `count` entries that is shown in the scene (it and
// its parents active); hidden ones are left as they are.
void animateShown(const engine::RefList<engine::SceneObject>& set, std::size_t count);

// Transparency in 255ths as the single-precision quotient (100 gives 0.39215687).
constexpr float alpha255(int n) { return static_cast<float>(n) / 255.0f; }
// The transparency a stroke counter's new value steps to: alphas[k - 1], in 255ths, for the values
// k = 1 to N; for any other value there is no step.
template <std::size_t N>
std::optional<float> strokeAlpha(int counter, const int (&alphas)[N]) {
    if (counter < 1 || counter > static_cast<int>(N)) return std::nullopt;
    return alpha255(alphas[counter - 1]);
}
// Transparency step: the object's image colour written whole as (1, 1, 1, alpha), so a tint that
// the scene gave the image gives way to white.
void setTransparency(engine::SceneObject& o, float alpha);
void setTransparency(const engine::Ref<engine::SceneObject>& o, float alpha);

// Switches the component of type T on the object on or off (a missing one is a fault).
template <class T>
void setComponentEnabled(const engine::Ref<engine::SceneObject>& o, bool on) {
    o->getComponent<T>()->setEnabled(on);
}
// The object's UI button on or off; the object stays shown.
void setButton(const engine::Ref<engine::SceneObject>& o, bool on);

}  // namespace game
