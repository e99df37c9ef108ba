/*
 * Holds small stateless helpers that act on the objects passed in: pointer following, poses,
 * physics switches, holder checks, counters, selection tests and image changes. Most fetch a
 * component from the object and change it at once, so that component must exist. The pieces
 * combine: a drag can call followPointer and then clampToBox, and a snap is followed by
 * holderGuard.
 */
#include "game/shared/mechanics.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "platform/platform.h"

namespace game {

namespace {

using engine::Ref;
using engine::RefList;
using engine::SceneObject;

constexpr float kBedDegrees = -80;

}  // namespace

void followPointer(SceneObject& o) {
    engine::Engine& e = o.engine();
    engine::Vec2 screen = e.pointerPosition();
    o.setWorldPosition(e.mainCamera()->screenToWorld(screen, kPointerDepth));
}

// With bounds 0 and 3, -1 gives 0, 2 stays 2 and 5 gives 3. The low bound is tested first, so the
// bounds must be given in order.
float clampAxis(float value, float low, float high) { return value < low ? low : (value < high ? value : high); }

void clampToBox(SceneObject& o, const WorldBox& box) {
    // Reads the whole position, changes two axes and writes it back once, so the object never
    // stands at a half-clamped point.
    engine::Vec3 p = o.worldPosition();
    p.x = clampAxis(p.x, box.xMin, box.xMax);
    p.y = clampAxis(p.y, box.yMin, box.yMax);
    o.setWorldPosition(p);
}

void lieOnBed(SceneObject& figure, engine::Vec3 at) {
    figure.setLocalRotation(kBedDegrees);
    figure.setLocalScale(kBedScale);
    figure.setLocalPosition(at);
}

void setBoxCollider(SceneObject& o, bool on) { o.getComponent<engine::BoxCollider>()->setEnabled(on); }
void setBoxCollider(const Ref<SceneObject>& o, bool on) { setBoxCollider(o.get(), on); }

void setImage(SceneObject& o, bool on) { o.getComponent<engine::Image>()->setEnabled(on); }

void setGravityScale(SceneObject& o, float g) { o.getComponent<engine::RigidBody>()->setGravityScale(g); }
void setBodyType(SceneObject& o, engine::BodyType t) { o.getComponent<engine::RigidBody>()->setBodyType(t); }
void freezeRotationOnly(engine::RigidBody& rb) {
    rb.setConstraints(engine::Constraints::FreezePositionX);
    rb.setConstraints(engine::Constraints::FreezeRotation);
}

bool holdsNone(const Ref<SceneObject>& holder) { return holder->childCount() == 0; }
bool holdsOne(const Ref<SceneObject>& holder) { return holder->childCount() == 1; }

// Call it after the snap, when the new child already counts. With no child, or with two, the
// collider is left as it was.
bool holderGuard(const Ref<SceneObject>& holder) {
    if (!holdsOne(holder)) return false;
    setBoxCollider(holder, false);
    return true;
}

// The sum is done in unsigned arithmetic, where wrapping is defined: with 32-bit ints 2147483647
// becomes -2147483648, while signed addition would be undefined.
int raiseCounter(int counter) { return static_cast<int>(static_cast<unsigned>(counter) + 1u); }
int lowerCounter(int counter) { return static_cast<int>(static_cast<unsigned>(counter) - 1u); }

void passThrough(SceneObject& own, SceneObject& other) {
    auto otherCollider = other.getComponent<engine::Collider>();
    auto ownCollider = own.getComponent<engine::Collider>();
    otherCollider->ignoreContactsWith(*ownCollider);
}

void playState(const Ref<SceneObject>& o, const std::string& state) {
    o->getComponent<engine::Animator>()->play(state);
}
void setAnimator(const Ref<SceneObject>& o, bool on) { o->getComponent<engine::Animator>()->setEnabled(on); }

void requestScreenMode(engine::Component& c) {
    c.engine().platform().device.requestScreenMode(kScreenModeWidth, kScreenModeHeight, true);
}

// Reads the selection without testing it, so something must be selected; selectedNameMatches and
// selectedTagMatches test for an empty one first.
bool selectedIs(engine::Component& c, const std::string& name) { return c.engine().selected()->name() == name; }
bool selectedTagIs(engine::Component& c, const std::string& tag) { return c.engine().selected()->tag() == tag; }

bool selectedNameMatches(engine::Component& c, const std::string& name) {
    auto s = c.engine().selected();
    return !s.empty() && s->name() == name;
}
bool selectedTagMatches(engine::Component& c, const std::string& tag) {
    auto s = c.engine().selected();
    return !s.empty() && s->tag() == tag;
}

void showOne(const RefList<SceneObject>& set, std::size_t index) { showOne(set, index, set.size()); }
// An index at or beyond count matches no entry, so every one of the first count entries is hidden.
void showOne(const RefList<SceneObject>& set, std::size_t index, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) set[i]->setActive(i == index);
}

// Run it after the showOne that picks the entry, because it looks at what is active at that
// moment.
void animateShown(const RefList<SceneObject>& set, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (set[i]->activeInHierarchy()) setAnimator(set[i], true);
}

void setButton(const Ref<SceneObject>& o, bool on) { setComponentEnabled<engine::Button>(o, on); }

void setTransparency(SceneObject& o, float alpha) { o.getComponent<engine::Image>()->color = {1, 1, 1, alpha}; }
void setTransparency(const Ref<SceneObject>& o, float alpha) { setTransparency(o.get(), alpha); }

}  // namespace game
