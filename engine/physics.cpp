#include "engine/physics.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/physics_contacts.h"
#include "engine/physics_world.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

Physics::Physics(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Physics::~Physics() = default;

Vec2 Physics::gravity() const {
    b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void Physics::setGravity(Vec2 g) {
    impl_->world.SetGravity({g.x, g.y});
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) impl_->wake(b);
}

std::vector<Physics::Begin> Physics::step() {
    Impl& m = *impl_;
    m.prepare();
    m.ledger.startStep();
    m.world.Step(static_cast<float>(fixedStep_), kVelocityIterations, kPositionIterations);
    m.afterStep();
    std::vector<Begin> begins;
    for (const ContactPair& k : m.ledger.diff())
        begins.push_back({m.colliderRecOf(k.lo)->collider, m.colliderRecOf(k.hi)->collider});
    return begins;
}

void Physics::addComponent(Component& c) {
    if (c.destroyed()) return;
    if (auto* rb = dynamic_cast<RigidBody*>(&c))
        impl_->addBody(*rb);
    else if (auto* col = dynamic_cast<Collider*>(&c))
        impl_->addCollider(*col);
}

void Physics::removeComponent(Component& c) {
    if (auto* rb = dynamic_cast<RigidBody*>(&c); rb && rb->record_) {
        impl_->bodiesToRemove.push_back(rb->record_);
    } else if (auto* col = dynamic_cast<Collider*>(&c); col && col->record_) {
        impl_->ledger.dropPairsOf(col->id_);
        impl_->collidersToRemove.push_back(col->record_);
    }
}

void Physics::colliderSwitched(Collider& c) {
    if (!c.record_) return;
    c.record_->dirty = true;
    impl_->queue(*c.record_);
    if (c.live())
        impl_->ledger.rescan();
    else
        impl_->ledger.dropPairsOf(c.id_);
}

void Physics::shapeChanged(Collider& c) {
    if (c.record_) impl_->queue(*c.record_);
}

void Physics::objectDeactivated(SceneObject& root) {
    if (!root.physicsBelow_) return;
    Impl::forPhysicsSubtree(root, [this](SceneObject& o) {
        for (const auto& comp : o.components())
            if (auto* col = dynamic_cast<Collider*>(comp.get()); col && col->record_) {
                impl_->ledger.dropPairsOf(col->id_);
                col->record_->dirty = true;
                impl_->queue(*col->record_);
            }
    });
}

void Physics::objectActivated(SceneObject&) { impl_->ledger.rescan(); }

void Physics::objectChanged(SceneObject& o) {
    o.physicsMarked_ = true;
    impl_->changedObjects.push_back(o.shared_from_this());
}

void Physics::ignore(Collider& a, Collider& b) {
    Impl& m = *impl_;
    ColliderRecord* ra = a.record_;
    ColliderRecord* rb = b.record_;
    if (!ra || !rb || a.destroyed() || b.destroyed()) {
        m.engine.log().error("ignoreContactsWith: both colliders must be in the scene; nothing ignored");
        return;
    }
    if (ra == rb) return;
    if (!m.ledger.ignore(ra->id, rb->id)) return;
    if (ra->fixture) ra->fixture->Refilter();
}

void Physics::bodyChanged(RigidBody& b) {
    BodyRecord* rec = b.record_;
    if (!rec) return;
    rec->paramsDirty = true;
    impl_->queue(*rec);
    if (rec->body) impl_->wake(rec->body);
}

SceneObject& Physics::partyOf(Collider& c) const {
    SceneObject& own = c.object();
    if (BodyRecord* b = Impl::ownerBodyOf(own)) return *b->object;
    return own;
}

std::size_t Physics::bodyCount() const { return static_cast<std::size_t>(impl_->world.GetBodyCount()); }

}  // namespace engine
