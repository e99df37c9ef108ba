#include "engine/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/engine.h"

namespace engine {

namespace {

constexpr float kDensity = 1.0f;
constexpr float kFriction = 0.4f;
// Box2D cannot build a shape of zero size; tiny colliders get this half extent (metres).
constexpr float kMinHalfExtent = b2_linearSlop;
// Beyond any 2D scene, Box2D's areas, inertias and times of impact overflow: it asserts or takes
// seconds a step. Nothing wider, taller or further from the origin than this reaches it, and no
// shape with next to no width or height (zero size or scale).
constexpr float kWorldBound = 1e5f;
constexpr float kMinExtent = 1e-4f;
// A body's turning inertia about its mass centre comes from a float difference of two terms that
// grow with the square of a shape's distance from the body's origin; further out than this many
// times the shape's own size, the difference is rounding noise and Box2D asserts.
constexpr float kMaxOffsetPerSize = 100.0f;

Pose worldPose(const SceneObject& o) {
    Affine w = o.worldMatrix();
    return {{w.tx, w.ty}, o.worldRotation() * kDegToRad};
}

bool finite(const Pose& p) { return std::isfinite(p.p.x) && std::isfinite(p.p.y) && std::isfinite(p.angle); }

bool withinBound(float x, float y) { return std::fabs(x) <= kWorldBound && std::fabs(y) <= kWorldBound; }

// Why Box2D cannot take this pose, or null.
const char* poseFault(const Pose& p) {
    if (!finite(p)) return "has a position or rotation that is not a finite number";
    if (!withinBound(p.p.x, p.p.y)) return "lies beyond 100000 world units from the origin";
    return nullptr;
}

bool near(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a) + std::fabs(b)); }

int depthOf(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = &o; p; p = p->parent()) ++depth;
    return depth;
}

BodyRecord* recordOf(b2Body* b) { return reinterpret_cast<BodyRecord*>(b->GetUserData().pointer); }

bool byOrder(const BodyRecord* x, const BodyRecord* y) { return x->order < y->order; }

// Why Box2D cannot take this collider's shape or place, or null. The pose of its own object
// is checked first, by the caller.
const char* shapeFault(const ColliderRecord& c, const Geometry& g, const Affine& world) {
    bool inputsFinite = c.circle ? std::isfinite(c.radius) : std::isfinite(c.size.x) && std::isfinite(c.size.y);
    if (!inputsFinite || !std::isfinite(c.offset.x) || !std::isfinite(c.offset.y))
        return "has a size or offset that is not a finite number";
    float w = c.circle ? 2 * g.radius : 2 * g.hx, h = c.circle ? w : 2 * g.hy;
    if (!g.finite() || w > kWorldBound || h > kWorldBound) return "is larger than 100000 world units";
    if (w < kMinExtent || h < kMinExtent) return "has next to no width or height";
    Vec3 at = world.apply({c.offset.x, c.offset.y, 0});
    if (!withinBound(at.x, at.y) || !withinBound(g.center.x, g.center.y))
        return "lies beyond 100000 world units from the origin";
    if (c.owner->rigid && std::hypot(g.center.x, g.center.y) > kMaxOffsetPerSize * std::max(w, h))
        return "lies more than 100 times its own size away from its body's object";
    return nullptr;
}

Geometry clampedForBox2D(Geometry g) {
    g.radius = g.circle ? std::max(g.radius, kMinHalfExtent) : 0;
    if (!g.circle) {
        g.hx = std::max(g.hx, kMinHalfExtent);
        g.hy = std::max(g.hy, kMinHalfExtent);
    }
    return g;
}

template <class Record, class Less, class Sync>
void syncQueued(std::vector<Record*>& list, Less less, Sync sync) {
    if (list.empty()) return;
    std::sort(list.begin(), list.end(), less);
    // A sync may queue more (a collider's new static body): those wait for the next step.
    auto batch = std::move(list);
    list.clear();
    for (Record* r : batch) {
        r->queued = false;
        if (!r->gone) sync(*r);
    }
}

}  // namespace

bool Geometry::finite() const {
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(hx) && std::isfinite(hy) &&
           std::isfinite(angle) && std::isfinite(radius);
}

bool Geometry::same(const Geometry& o) const {
    return circle == o.circle && near(center.x, o.center.x) && near(center.y, o.center.y) && near(hx, o.hx) &&
           near(hy, o.hy) && near(angle, o.angle) && near(radius, o.radius);
}

Physics::Impl::Impl(Engine& e) : engine(e) {
    world.SetContactListener(&ledger);
    world.SetContactFilter(&ledger);
}

Physics::Impl::~Impl() {
    world.SetContactListener(nullptr);
    for (auto& b : bodyOrder)
        if (b) b->rigid->record_ = nullptr;
    for (auto& [id, c] : colliders) c->collider->record_ = nullptr;
}

// ------------------------------------------------------------ records

ColliderRecord* Physics::Impl::colliderRecOf(std::uint64_t id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
}

BodyRecord* Physics::Impl::liveBodyOn(const SceneObject& o) {
    if (!o.bodiesHere_) return nullptr;
    for (const auto& c : o.components())
        if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->record_ && !rb->destroyed()) return rb->record_;
    return nullptr;
}

BodyRecord* Physics::Impl::ownerBodyOf(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (BodyRecord* b = liveBodyOn(*p)) return b;
    return nullptr;
}

void Physics::Impl::queue(BodyRecord& b) {
    if (b.queued) return;
    b.queued = true;
    (b.rigid ? bodiesToSync : staticsToSync).push_back(&b);
}

void Physics::Impl::queue(ColliderRecord& c) {
    if (c.queued) return;
    c.queued = true;
    collidersToSync.push_back(&c);
}

void Physics::Impl::markSubtree(SceneObject& root, bool collidersOnly) {
    forPhysicsSubtree(root, [&](SceneObject& o) {
        bool hasCollider = false;
        for (const auto& comp : o.components()) {
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->record_) {
                if (collidersOnly) continue;
                rb->record_->poseDirty = true;
                queue(*rb->record_);
            } else if (auto* col = dynamic_cast<Collider*>(comp.get()); col && col->record_) {
                col->record_->dirty = true;
                queue(*col->record_);
                hasCollider = true;
            }
        }
        if (hasCollider && !collidersOnly)
            if (auto it = statics.find(o.id()); it != statics.end()) {
                it->second->poseDirty = true;
                queue(*it->second);
            }
    });
}

bool Physics::Impl::markChildren(SceneObject& o) {
    if (o.physicsBelow_ == o.physicsHere_) return false;
    bool any = false;
    for (const auto& k : o.children())
        if (k->physicsBelow_) {
            markSubtree(*k);
            any = true;
        }
    return any;
}

void Physics::Impl::addBody(RigidBody& rb) {
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rigid = std::static_pointer_cast<RigidBody>(rb.shared_from_this());
    rec->object = rb.object().shared_from_this();
    SceneObject& o = *rec->object;
    if (rb.typeSlot_ != 0 && rb.typeSlot_ != 1) {
        engine.log().error("RigidBody on '" + o.path() + "': body type " + std::to_string(rb.typeSlot_) +
                           " is neither 0 (dynamic) nor 1 (kinematic); it stays dynamic");
        rb.typeSlot_ = 0;
    }
    rb.type_ = rb.typeSlot_ == 1 ? BodyType::Kinematic : BodyType::Dynamic;
    if (rb.constraints_ & ~Constraints::FreezeAll) {
        engine.log().error("RigidBody on '" + o.path() + "': constraints " + std::to_string(rb.constraints_) +
                           " has bits beyond 7; only the low three are used");
        rb.constraints_ &= Constraints::FreezeAll;
    }
    if (liveBodyOn(o)) engine.log().error("'" + o.path() + "' has a second RigidBody; only the first one moves it");
    rb.record_ = rec.get();
    rec->order = bodyOrder.size();
    queue(*rec);
    bodyOrder.push_back(std::move(rec));
    ++o.bodiesHere_;
    ++o.physicsHere_;
    o.countPhysicsRecords(1);
    orderDirty = true;
    markSubtree(o, /*collidersOnly=*/true);  // its colliders, and those below it, may belong to it now
}

void Physics::Impl::addCollider(Collider& c) {
    if (c.record_) return;
    if (!c.id_) c.id_ = nextColliderId++;
    auto rec = std::make_unique<ColliderRecord>();
    rec->id = c.id_;
    rec->collider = std::static_pointer_cast<Collider>(c.shared_from_this());
    rec->object = c.object().shared_from_this();
    rec->box = dynamic_cast<BoxCollider*>(&c);
    rec->circle = dynamic_cast<CircleCollider*>(&c);
    c.record_ = rec.get();
    queue(*rec);
    ++rec->object->physicsHere_;
    rec->object->countPhysicsRecords(1);
    colliders[rec->id] = std::move(rec);
}

bool Physics::Impl::usablePose(const SceneObject& o, Pose& pose) {
    pose = worldPose(o);
    return usable(o, pose);
}

bool Physics::Impl::usable(const SceneObject& o, const Pose& pose) {
    const char* fault = poseFault(pose);
    if (!fault) return true;
    engine.log().error("'" + o.path() + "' " + fault + "; its body stays where it was");
    return false;
}

void Physics::Impl::wake(b2Body* body) {
    body->SetAwake(true);
    if (body->GetType() == b2_staticBody) return;
    BodyRecord* r = recordOf(body);
    if (r->awakeListed || r->wokenListed) return;
    r->wokenListed = true;
    woken.push_back(r);
}

struct Physics::Impl::WakeQuery : b2QueryCallback {
    Impl& impl;
    explicit WakeQuery(Impl& i) : impl(i) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody()->GetType() != b2_staticBody) impl.wake(f->GetBody());
        return true;
    }
};

// ------------------------------------------------------------ fixtures

Geometry Physics::Impl::geometryOf(const ColliderRecord& c, const Affine& w, const Pose& pose) const {
    const SceneObject& ownerObject = *c.owner->object;
    Pose frame = &ownerObject == c.object.get() ? pose : worldPose(ownerObject);
    // m: the collider object's local units in the body's frame.
    float cs = std::cos(frame.angle), sn = std::sin(frame.angle);
    Affine toBody{cs, sn, -sn, cs, 0, 0, 0};
    Affine m = toBody * Affine{1, 0, 0, 1, -frame.p.x, -frame.p.y, 0} * w;
    Vec3 center = m.apply({c.offset.x, c.offset.y, 0});
    float sx = std::hypot(m.a, m.c), sy = std::hypot(m.b, m.d);
    Geometry g;
    g.center = {center.x, center.y};
    // A negative scale mirrors the shape: its extents stay positive, its offset flips.
    if (c.circle) {
        g.circle = true;
        g.radius = std::fabs(c.radius) * std::max(sx, sy);
    } else {
        g.hx = std::fabs(c.size.x) * sx / 2;
        g.hy = std::fabs(c.size.y) * sy / 2;
        g.angle = std::atan2(m.c, m.a);
    }
    return g;
}

void Physics::Impl::destroyFixture(ColliderRecord& c) {
    if (!c.fixture) return;
    b2Body* body = c.fixture->GetBody();
    wakeAround(body);                 // what rested on it must fall
    body->DestroyFixture(c.fixture);  // Box2D reports the end of its touching contacts here
    c.fixture = nullptr;
}

void Physics::Impl::wakeAround(b2Body* body) {
    wake(body);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) wake(e->other);
    if (body->GetType() != b2_staticBody || !body->IsEnabled()) return;
    WakeQuery q(*this);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        world.QueryAABB(&q, box);
    }
}

void Physics::Impl::buildFixture(ColliderRecord& c, const Geometry& g) {
    destroyFixture(c);
    b2PolygonShape poly;
    b2CircleShape round;
    b2FixtureDef def;
    if (g.circle) {
        round.m_p = g.center;
        round.m_radius = g.radius;
        def.shape = &round;
    } else {
        poly.SetAsBox(g.hx, g.hy, g.center, g.angle);
        def.shape = &poly;
    }
    def.density = kDensity;
    def.friction = kFriction;
    def.userData.pointer = static_cast<uintptr_t>(c.id);
    c.fixture = c.owner->body->CreateFixture(&def);
    c.geometry = g;
    wakeAround(c.owner->body);
}

void Physics::Impl::detach(ColliderRecord& c) {
    destroyFixture(c);
    if (!c.owner) return;
    std::erase(c.owner->attached, &c);
    if (!c.owner->rigid && c.owner->attached.empty()) staticsMaybeEmpty.push_back(c.owner);
    c.owner = nullptr;
}

BodyRecord& Physics::Impl::staticFor(const std::shared_ptr<SceneObject>& object, Pose pose) {
    auto& slot = statics[object->id()];
    if (!slot) {
        slot = std::make_unique<BodyRecord>();
        slot->object = object;
        slot->order = nextStatic++;
        slot->poseDirty = false;
        if (!usable(*object, pose)) pose = {};
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.p;
        def.angle = pose.angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(slot.get());
        slot->body = world.CreateBody(&def);
        slot->synced = pose;
    }
    return *slot;
}

// ------------------------------------------------------------ scene to bodies

void Physics::Impl::removeDestroyed() {
    if (collidersToRemove.empty() && bodiesToRemove.empty()) return;
    std::sort(collidersToRemove.begin(), collidersToRemove.end(),
              [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    for (ColliderRecord* c : collidersToRemove) {
        detach(*c);
        ledger.forget(c->id);
        c->collider->record_ = nullptr;
        c->gone = true;
        auto it = colliders.find(c->id);
        deadColliders.push_back(std::move(it->second));
        colliders.erase(it);
    }
    collidersToRemove.clear();
    std::sort(bodiesToRemove.begin(), bodiesToRemove.end(), byOrder);
    for (BodyRecord* b : bodiesToRemove) {
        for (ColliderRecord* c : b->attached) {
            c->fixture = nullptr;  // DestroyBody takes them
            c->owner = nullptr;
            c->dirty = true;
            queue(*c);  // a second body on the object, or one further up, may take them over
        }
        b->attached.clear();
        if (b->body) {
            wakeAround(b->body);
            world.DestroyBody(b->body);
        }
        b->rigid->record_ = nullptr;
        b->gone = true;
        deadBodies.push_back(std::move(bodyOrder[b->order]));
        ++emptyInOrder;
    }
    bodiesToRemove.clear();
    std::erase_if(awake, [](const BodyRecord* b) { return b->gone; });
    std::erase_if(woken, [](const BodyRecord* b) { return b->gone; });
}

void Physics::Impl::applyParams(BodyRecord& b) {
    RigidBody& rb = *b.rigid;
    b2BodyType type = rb.type_ == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
    if (b.body->GetType() != type) b.body->SetType(type);
    b.body->SetGravityScale(rb.gravityScale_);
    b.body->SetFixedRotation((rb.constraints_ & Constraints::FreezeRotation) != 0);
    b.constraints = rb.constraints_;
    wake(b.body);
    b.paramsDirty = false;
}

void Physics::Impl::syncBody(BodyRecord& b) {
    if (b.rigid->destroyed() || b.object->destroyed()) return;  // it goes at the next step
    SceneObject& o = *b.object;
    if (int depth = depthOf(o); depth != b.depth) {
        b.depth = depth;
        orderDirty = true;
    }
    bool active = o.activeInHierarchy();
    if (!b.body) {
        RigidBody& rb = *b.rigid;
        Pose pose;
        if (!usablePose(o, pose)) pose = {};
        b2BodyDef def;
        def.type = rb.type_ == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
        def.position = pose.p;
        def.angle = pose.angle;
        def.gravityScale = rb.gravityScale_;
        def.fixedRotation = (rb.constraints_ & Constraints::FreezeRotation) != 0;
        def.linearVelocity = {rb.pendingVelocity_.x, rb.pendingVelocity_.y};
        def.enabled = active;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
        b.body = world.CreateBody(&def);
        b.synced = pose;
        b.constraints = rb.constraints_;
        b.paramsDirty = false;
        wake(b.body);  // new bodies start awake
    } else if (b.poseDirty) {
        if (b.body->IsEnabled() != active) {
            wakeAround(b.body);
            b.body->SetEnabled(active);
        }
        Pose pose;
        if (usablePose(o, pose)) {
            b.body->SetTransform(pose.p, pose.angle);
            b.synced = pose;
        }
        wakeAround(b.body);
    }
    b.poseDirty = false;
    if (b.paramsDirty) applyParams(b);
    if (b.constraints & (Constraints::FreezePositionX | Constraints::FreezePositionY))
        b.preStep = b.body->GetPosition();
}

void Physics::Impl::syncCollider(ColliderRecord& c) {
    Collider& col = *c.collider;
    if (col.destroyed() || c.object->destroyed()) return;  // it goes at the next step
    bool changedFields = false;
    // Compared bit for bit: a size that is not a number must not count as a change every time.
    auto differs = [](Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) != 0; };
    auto differsF = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) != 0; };
    if (c.box && (differs(c.box->size, c.size) || differs(c.box->offset, c.offset))) {
        c.size = c.box->size;
        c.offset = c.box->offset;
        changedFields = true;
    }
    if (c.circle && (differsF(c.circle->radius, c.radius) || differs(c.circle->offset, c.offset))) {
        c.radius = c.circle->radius;
        c.offset = c.circle->offset;
        changedFields = true;
    }
    bool on = col.enabled() && c.object->activeInHierarchy() && (c.box || c.circle);
    bool moved = c.dirty;
    c.dirty = false;
    if (!changedFields && !moved && c.owner && on == c.wasOn) return;

    Affine w = c.object->worldMatrix();
    Pose pose{{w.tx, w.ty}, c.object->worldRotation() * kDegToRad};
    if (moved || !c.owner) {
        BodyRecord* owner = ownerBodyOf(*c.object);
        if (!owner) owner = &staticFor(c.object, pose);
        if (owner != c.owner) {
            detach(c);
            c.owner = owner;
            owner->attached.push_back(&c);
        }
    }
    if (on != c.wasOn) {
        c.wasOn = on;
        if (on)
            ledger.rescan();
        else
            ledger.dropPairsOf(c.id);
    }
    if (!on) {
        destroyFixture(c);
        return;
    }
    Geometry g = geometryOf(c, w, pose);
    if (poseFault(pose)) {
        // Reported once, for the object of the body (or of this collider where that differs).
        if (c.owner->object != c.object) usable(*c.object, pose);
        destroyFixture(c);
        return;
    }
    if (const char* fault = shapeFault(c, g, w)) {
        engine.log().error("collider on '" + c.object->path() + "' " + fault + "; it takes part in no contact");
        destroyFixture(c);
        return;
    }
    g = clampedForBox2D(g);
    if (!c.fixture || !g.same(c.geometry)) buildFixture(c, g);
}

void Physics::Impl::syncStatic(BodyRecord& s) {
    s.poseDirty = false;
    if (s.gone || s.object->destroyed()) return;
    Pose pose;
    if (!usablePose(*s.object, pose) || (pose.p == s.synced.p && pose.angle == s.synced.angle)) return;
    s.body->SetTransform(pose.p, pose.angle);
    s.synced = pose;
    wakeAround(s.body);
}

void Physics::Impl::removeEmptyStatics() {
    if (staticsMaybeEmpty.empty()) return;
    std::sort(staticsMaybeEmpty.begin(), staticsMaybeEmpty.end(), byOrder);
    staticsMaybeEmpty.erase(std::unique(staticsMaybeEmpty.begin(), staticsMaybeEmpty.end()), staticsMaybeEmpty.end());
    for (BodyRecord* s : staticsMaybeEmpty) {
        if (s->gone || !s->attached.empty()) continue;
        wakeAround(s->body);
        world.DestroyBody(s->body);
        s->gone = true;
        auto it = statics.find(s->object->id());
        deadBodies.push_back(std::move(it->second));
        statics.erase(it);
    }
    staticsMaybeEmpty.clear();
}

void Physics::Impl::reorder() {
    if (!orderDirty && emptyInOrder <= bodyOrder.size() / 2) return;
    std::erase_if(bodyOrder, [](const std::unique_ptr<BodyRecord>& b) { return !b; });
    if (orderDirty)
        std::stable_sort(bodyOrder.begin(), bodyOrder.end(),
                         [](const auto& x, const auto& y) { return x->depth < y->depth; });
    for (std::size_t i = 0; i < bodyOrder.size(); ++i) bodyOrder[i]->order = i;
    std::sort(awake.begin(), awake.end(), byOrder);
    orderDirty = false;
    emptyInOrder = 0;
}

void Physics::Impl::prepare() {
    removeDestroyed();
    for (auto& o : changedObjects) {
        o->physicsMarked_ = false;
        if (!o->destroyed()) markSubtree(*o);
    }
    changedObjects.clear();
    syncQueued(bodiesToSync, byOrder, [this](BodyRecord& b) { syncBody(b); });
    syncQueued(staticsToSync, byOrder, [this](BodyRecord& s) { syncStatic(s); });
    syncQueued(
        collidersToSync, [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; },
        [this](ColliderRecord& c) { syncCollider(c); });
    removeEmptyStatics();
    reorder();
    deadBodies.clear();
    deadColliders.clear();
}

// ------------------------------------------------------------ bodies to scene

void Physics::Impl::restoreFrozen(BodyRecord& b) {
    int frozen = b.constraints & (Constraints::FreezePositionX | Constraints::FreezePositionY);
    if (!frozen) return;
    b2Vec2 p = b.body->GetPosition();
    b2Vec2 v = b.body->GetLinearVelocity();
    if (frozen & Constraints::FreezePositionX) {
        p.x = b.preStep.x;
        v.x = 0;
    }
    if (frozen & Constraints::FreezePositionY) {
        p.y = b.preStep.y;
        v.y = 0;
    }
    b.body->SetLinearVelocity(v);
    if (!(p == b.body->GetPosition())) b.body->SetTransform(p, b.body->GetAngle());
    b.preStep = b.body->GetPosition();  // where the next step starts from
}

void Physics::Impl::writeBack(BodyRecord& b) {
    b2Vec2 p = b.body->GetPosition();
    float angle = b.body->GetAngle();
    bool moved = !(p == b.synced.p), turned = angle != b.synced.angle;
    if (!moved && !turned) return;
    SceneObject& o = *b.object;
    SceneObject* parent = o.parent();
    if (parent && parent != frame.parent) frame = {parent, parent->worldMatrix().inverse(), parent->worldRotation()};
    Vec3 local = o.localPosition();
    if (moved) {
        Vec3 q = parent ? frame.inverse.apply({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
        local = {q.x, q.y, local.z};
    }
    float degrees = angle / kDegToRad - (parent ? frame.degrees : 0.0f);
    o.setPoseFromPhysics(moved ? &local : nullptr, turned ? &degrees : nullptr);
    b.synced = {p, angle};
    // The body and the colliders on its own object agree with the new pose (an ancestor's
    // write-back just before may have marked them); what hangs below it moved with it.
    if (b.poseDirty)  // only a write-back above it marks it now, and its colliders with it
        for (ColliderRecord* c : b.attached)
            if (c->object == b.object) c->dirty = false;
    b.poseDirty = false;
    if (markChildren(o)) frame = {};  // a body below it: this object may be a later body's frame
}

void Physics::Impl::afterStep() {
    ++searchStamp;
    frame = {};
    // Candidates: what was awake after the last step (listed), what the engine woke since
    // (stamped), and what Box2D woke inside the step.
    found.assign(awake.begin(), awake.end());
    std::size_t listed = found.size();
    auto add = [&](BodyRecord* r) {
        if (r->awakeListed || r->seen == searchStamp) return;
        r->seen = searchStamp;
        found.push_back(r);
    };
    for (BodyRecord* b : woken) {
        b->wokenListed = false;
        add(b);
    }
    woken.clear();
    // Box2D wakes a sleeping body that touches a moving one (the ledger saw those), and then
    // what touches that body in turn.
    std::size_t fromBox2D = found.size();
    for (b2Body* b : ledger.stepBodies())
        if (b->GetType() != b2_staticBody && b->IsAwake()) add(recordOf(b));
    for (std::size_t i = fromBox2D; i < found.size(); ++i)
        for (b2ContactEdge* e = found[i]->body->GetContactList(); e; e = e->next)
            if (e->other->GetType() != b2_staticBody && e->other->IsAwake()) add(recordOf(e->other));
    std::sort(found.begin() + static_cast<std::ptrdiff_t>(listed), found.end(), byOrder);
    std::inplace_merge(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(listed), found.end(), byOrder);
    awake.clear();
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i + kAhead < found.size()) __builtin_prefetch(found[i + kAhead]->object.get());
        BodyRecord* b = found[i];
        if (!b->body || !b->body->IsEnabled()) {
            b->awakeListed = false;  // showing it again wakes it
            continue;
        }
        bool isAwake = b->body->IsAwake();
        if (!isAwake && !b->awakeListed) continue;
        b->awakeListed = isAwake;
        if (isAwake) awake.push_back(b);
        restoreFrozen(*b);
        if ((b->constraints & Constraints::FreezeAll) == Constraints::FreezeAll) continue;
        writeBack(*b);
    }
}

}  // namespace engine
