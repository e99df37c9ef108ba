/*
 * Keeps the scene tree consistent: parent links, child lists, cached activeness and per-subtree
 * physics counts are updated together. Pose setters store local values, bump the version and mark
 * the object for physics, while world poses are worked out on demand by walking the parent links.
 * The engine and the physics world are told of changes only while the object is in the world, so a
 * tree built off-line changes silently.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/registry.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), id_(engine.nextObjectId()), name_(std::move(name)) {}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    // Taken before the refresh, because applyActiveChange compares it with the new state. Showing
    // a child of a hidden parent changes active_ but not this value, so the engine hears nothing.
    bool was = activeInHierarchy_;
    active_ = on;
    refreshActiveInHierarchy();
    markForPhysics();
    applyActiveChange(was);
}

void SceneObject::refreshActiveInHierarchy() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // its subtree follows this object, so it stays too
    activeInHierarchy_ = now;
    for (auto& k : children_) k->refreshActiveInHierarchy();
}

void SceneObject::markForPhysics() {
    // An object with no physics records on or below it is skipped, and one already marked is not
    // reported twice.
    if (physicsBelow_ && !physicsMarked_ && inWorld_ && !destroyed_) engine_->physics().objectChanged(*this);
}

// Bumps the version but does not mark the object, which would send the physics world its own
// result back. A null argument leaves that part of the pose alone.
void SceneObject::setPoseFromPhysics(const Vec3* position, const float* degrees) {
    if (position) {
        localPos_ = *position;
        ++transformVersion_;
    }
    if (degrees) {
        localRot_ = *degrees;
        ++transformVersion_;
    }
}

void SceneObject::countPhysicsRecords(int delta) {
    for (SceneObject* o = this; o; o = o->parent_) o->physicsBelow_ += delta;
}

void SceneObject::applyActiveChange(bool wasActive) {
    if (inWorld_ && !destroyed_ && wasActive != activeInHierarchy()) engine_->activeChanged(*this, wasActive);
}

Ref<SceneObject> SceneObject::parentRef() const {
    if (!parent_) return Ref<SceneObject>().labelled("parent of '" + name_ + "'");
    return Ref<SceneObject>(parent_->shared_from_this());
}

bool SceneObject::isAncestorOf(const SceneObject& o) const {
    for (const SceneObject* p = o.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && isAncestorOf(*newParent)))
        throw std::logic_error("cannot make '" + name_ + "' a child of its own descendant '" + newParent->name_ + "'");
    if (newParent && newParent->destroyed_) throw MissingReference("new parent of '" + name_ + "' is destroyed");

    // The world pose and activeness must be read while the old parent is still linked.
    Affine world = worldMatrix();
    float worldRot = worldRotation();
    Vec3 wScale = worldScale();
    bool wasActive = activeInHierarchy();
    // Holds a reference, since erasing the object from the old list may drop its last other owner.
    auto self = shared_from_this();

    auto& oldList = parent_ ? parent_->children_ : engine_->roots_;
    // A root built off-line is in no list, so there is nothing to erase.
    if (parent_ || inWorld_) oldList.erase(std::remove(oldList.begin(), oldList.end(), self), oldList.end());
    // The old ancestors lose this subtree's records before the link changes, and the new ones gain
    // them after.
    if (physicsBelow_ && parent_) parent_->countPhysicsRecords(-static_cast<int>(physicsBelow_));
    parent_ = newParent;
    if (physicsBelow_ && parent_) parent_->countPhysicsRecords(static_cast<int>(physicsBelow_));
    if (newParent)
        newParent->children_.push_back(self);
    else if (inWorld_)
        engine_->roots_.push_back(self);

    if (keepWorldPose) {
        if (newParent) {
            Affine inv = newParent->worldMatrix().inverse();
            localPos_ = inv.apply(world.position());
            // World rotation 90 under a parent at 30 gives local 60.
            localRot_ = worldRot - newParent->worldRotation();
            Vec3 ps = newParent->worldScale();
            // World scale 6 under a parent scale of 2 gives 3; a zero parent scale gives 0 instead
            // of dividing by zero.
            localScale_ = {ps.x != 0 ? wScale.x / ps.x : 0, ps.y != 0 ? wScale.y / ps.y : 0,
                           ps.z != 0 ? wScale.z / ps.z : 0};
        } else {
            localPos_ = world.position();
            localRot_ = worldRot;
            localScale_ = wScale;
        }
    }
    // Must precede applyActiveChange, which reads the refreshed value.
    refreshActiveInHierarchy();
    transformChanged();
    applyActiveChange(wasActive);
}

Ref<SceneObject> SceneObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw MissingReference("child " + std::to_string(index) + " of '" + name_ + "' is beyond its " +
                               std::to_string(children_.size()) + " children");
    return Ref<SceneObject>(children_[index]);
}

void SceneObject::moveToLastChild() {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find(list.begin(), list.end(), shared_from_this());
    if (it == list.end()) return;
    // Moving A in A, B, C gives B, C, A; the others keep their order.
    std::rotate(it, it + 1, list.end());
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPos_ = p;
    transformChanged();
}
void SceneObject::setLocalRotation(float degrees) {
    localRot_ = degrees;
    transformChanged();
}
void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    transformChanged();
}

Affine SceneObject::worldMatrix() const {
    Affine m = Affine::trs(localPos_, localRot_, localScale_);
    // Each ancestor multiplies from the left, so the object's own transform applies first and the
    // root's last.
    for (const SceneObject* p = parent_; p; p = p->parent_)
        m = Affine::trs(p->localPos_, p->localRot_, p->localScale_) * m;
    return m;
}

float SceneObject::worldRotation() const {
    float r = 0;
    // The sum is not wrapped: 270 under 180 gives 450.
    for (const SceneObject* o = this; o; o = o->parent_) r += o->localRot_;
    return r;
}

Vec3 SceneObject::worldScale() const {
    Vec3 s{1, 1, 1};
    for (const SceneObject* o = this; o; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

void SceneObject::setWorldPosition(Vec3 p) {
    localPos_ = parent_ ? parent_->worldMatrix().inverse().apply(p) : p;
    transformChanged();
}

void SceneObject::setWorldRotation(float degrees) {
    localRot_ = degrees - (parent_ ? parent_->worldRotation() : 0.0f);
    transformChanged();
}

void SceneObject::attach(std::shared_ptr<Component> c) {
    if (destroyed_) throw MissingReference("cannot add a component to destroyed '" + name_ + "'");
    // The owner is set before the engine is told, so the component already knows its object.
    c->object_ = this;
    components_.push_back(c);
    if (inWorld_) engine_->componentAttached(*c);
}

void SceneObject::setKeepOnLoad(bool k) {
    keepOnLoad_ = k;
    // Detaching uses setParent's default, so the world pose is kept. Off-line, only the flag is
    // stored.
    if (k && parent_ && inWorld_) setParent(nullptr);  // only whole trees survive a load
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

std::string SceneObject::componentLabel(std::type_index type) const {
    return "no " + engine_->registry().nameOf(type) + " on '" + name_ + "'";
}

}  // namespace engine
