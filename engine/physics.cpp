#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/physics_contacts.h"
#include "engine/registry.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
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

// What a body or collider needs to know about its object's place in the hierarchy. The hash
// changes whenever the object or an ancestor is moved, re-parented, shown or hidden.
struct Chain {
    std::uint64_t hash;
    bool active;
    int depth;
};

Chain chainOf(const SceneObject& o) {
    // Multiplying by an odd constant is a bijection, so a new version of any one object always
    // gives a new hash.
    constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t h = 0xCBF29CE484222325ull;
    bool active = true;
    int depth = 0;
    for (const SceneObject* p = &o; p; p = p->parent()) {
        h = (h ^ p->id()) * kPrime;
        h = (h ^ p->transformVersion()) * kPrime;
        active = active && p->activeSelf();
        ++depth;
    }
    return {(h ^ (active ? 1u : 2u)) * kPrime, active, depth};
}

struct Pose {
    b2Vec2 p;
    float angle;  // radians
};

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

// A collider's shape in its body's frame.
struct Geometry {
    bool circle = false;
    b2Vec2 center{0, 0};
    float hx = 0, hy = 0, angle = 0, radius = 0;

    bool finite() const {
        return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(hx) && std::isfinite(hy) &&
               std::isfinite(angle) && std::isfinite(radius);
    }
    bool same(const Geometry& o) const {
        return circle == o.circle && near(center.x, o.center.x) && near(center.y, o.center.y) && near(hx, o.hx) &&
               near(hy, o.hy) && near(angle, o.angle) && near(radius, o.radius);
    }
};

struct WakeQuery : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
        return true;
    }
};

}  // namespace

struct Physics::Impl {
    struct ColliderRec;

    // A Box2D body: one per RigidBody, or one static body per object whose colliders have no body.
    struct BodyRec {
        std::uint64_t handle = 0;
        std::shared_ptr<RigidBody> rigid;     // null for a static body
        std::shared_ptr<SceneObject> object;  // kept alive so a destroyed one can still be tested
        b2Body* body = nullptr;
        std::uint64_t syncHash = 0;
        Chain chain{};  // as found by the current step's sync
        std::uint64_t chainStep = 0;
        int depth = 0;
        bool paramsDirty = true;
        bool wasAwake = true;  // its last step may have moved it before it fell asleep
        Pose synced{};         // the pose last agreed between scene and body
        b2Vec2 preStep{};      // position before the step, for frozen axes
        std::vector<ColliderRec*> attached;
    };

    struct ColliderRec {
        std::uint64_t id = 0;
        std::shared_ptr<Collider> collider;
        std::shared_ptr<SceneObject> object;
        BoxCollider* box = nullptr;
        CircleCollider* circle = nullptr;
        BodyRec* owner = nullptr;
        b2Fixture* fixture = nullptr;
        std::uint64_t syncHash = 0;
        std::uint64_t epoch = 0;  // bodies epoch its owner was found in
        bool dirty = true;
        bool wasOn = false;
        Vec2 size, offset;
        float radius = 0;
        Geometry geometry;
    };

    Engine& engine;
    b2World world{b2Vec2(0.0f, -9.81f)};

    std::unordered_map<std::uint64_t, std::unique_ptr<BodyRec>> bodies;   // by handle
    std::unordered_map<std::uint64_t, BodyRec*> bodyOfObject;             // by object id
    std::unordered_map<std::uint64_t, std::unique_ptr<BodyRec>> statics;  // by object id
    std::vector<BodyRec*> bodyOrder;                                      // parents before children
    std::vector<BodyRec*> staticOrder;
    std::unordered_map<std::uint64_t, std::unique_ptr<ColliderRec>> colliders;  // by collider id
    std::vector<ColliderRec*> colliderOrder;                                    // creation order

    std::uint64_t nextHandle = 1, nextColliderId = 1, bodiesEpoch = 1, stepNo = 0;
    bool orderDirty = false, removals = false;

    ContactLedger ledger{[this](std::uint64_t id) {
        ColliderRec* c = colliderRecOf(id);
        return c ? c->fixture : nullptr;
    }};
    std::vector<Begin> out;

    explicit Impl(Engine& e) : engine(e) {
        world.SetContactListener(&ledger);
        world.SetContactFilter(&ledger);
    }

    ~Impl() {
        world.SetContactListener(nullptr);
        for (auto& [h, b] : bodies) b->rigid->handle_ = 0;
    }

    // ------------------------------------------------------------ records

    BodyRec* bodyRecOf(const RigidBody& rb) const {
        if (!rb.handle_) return nullptr;
        auto it = bodies.find(rb.handle_);
        return it == bodies.end() ? nullptr : it->second.get();
    }

    ColliderRec* colliderRecOf(std::uint64_t id) const {
        auto it = colliders.find(id);
        return it == colliders.end() ? nullptr : it->second.get();
    }

    BodyRec* liveBodyOn(const SceneObject& o) const {
        auto it = bodyOfObject.find(o.id());
        if (it == bodyOfObject.end() || it->second->rigid->destroyed()) return nullptr;
        return it->second;
    }

    BodyRec* ownerBodyOf(const SceneObject& o) const {
        for (const SceneObject* p = &o; p; p = p->parent())
            if (BodyRec* b = liveBodyOn(*p)) return b;
        return nullptr;
    }

    void addBody(RigidBody& rb) {
        if (rb.handle_) return;
        auto rec = std::make_unique<BodyRec>();
        rec->handle = nextHandle++;
        rec->rigid = std::static_pointer_cast<RigidBody>(rb.shared_from_this());
        rec->object = rb.object().shared_from_this();
        rb.handle_ = rec->handle;
        if (rb.typeSlot_ != 0 && rb.typeSlot_ != 1) {
            engine.log().error("RigidBody on '" + rec->object->path() + "': body type " + std::to_string(rb.typeSlot_) +
                               " is neither 0 (dynamic) nor 1 (kinematic); it stays dynamic");
            rb.typeSlot_ = 0;
        }
        rb.type_ = rb.typeSlot_ == 1 ? BodyType::Kinematic : BodyType::Dynamic;
        if (rb.constraints_ & ~Constraints::FreezeAll) {
            engine.log().error("RigidBody on '" + rec->object->path() + "': constraints " +
                               std::to_string(rb.constraints_) + " has bits beyond 7; only the low three are used");
            rb.constraints_ &= Constraints::FreezeAll;
        }
        if (liveBodyOn(*rec->object))
            engine.log().error("'" + rec->object->path() + "' has a second RigidBody; only the first one moves it");
        else
            bodyOfObject[rec->object->id()] = rec.get();
        bodyOrder.push_back(rec.get());
        bodies[rec->handle] = std::move(rec);
        orderDirty = true;
        ++bodiesEpoch;
    }

    void addCollider(Collider& c) {
        if (c.id_ && colliders.count(c.id_)) return;
        if (!c.id_) c.id_ = nextColliderId++;
        auto rec = std::make_unique<ColliderRec>();
        rec->id = c.id_;
        rec->collider = std::static_pointer_cast<Collider>(c.shared_from_this());
        rec->object = c.object().shared_from_this();
        rec->box = dynamic_cast<BoxCollider*>(&c);
        rec->circle = dynamic_cast<CircleCollider*>(&c);
        colliderOrder.push_back(rec.get());
        colliders[rec->id] = std::move(rec);
    }

    // Box2D has no defence against a pose that is not a number or far out: it would spoil its
    // search tree.
    bool usablePose(const SceneObject& o, Pose& pose) {
        pose = worldPose(o);
        const char* fault = poseFault(pose);
        if (!fault) return true;
        engine.log().error("'" + o.path() + "' " + fault + "; its body stays where it was");
        return false;
    }

    // ------------------------------------------------------------ fixtures

    Geometry geometryOf(const ColliderRec& c) const {
        const SceneObject& ownerObject = *c.owner->object;
        Affine w = c.object->worldMatrix();
        Pose frame = &ownerObject == c.object.get() ? Pose{{w.tx, w.ty}, c.object->worldRotation() * kDegToRad}
                                                    : worldPose(ownerObject);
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

    // Why Box2D cannot take this collider's shape or place, or null. The pose of its own object
    // is checked first, by the caller.
    static const char* shapeFault(const ColliderRec& c, const Geometry& g) {
        bool inputsFinite = c.circle ? std::isfinite(c.radius) : std::isfinite(c.size.x) && std::isfinite(c.size.y);
        if (!inputsFinite || !std::isfinite(c.offset.x) || !std::isfinite(c.offset.y))
            return "has a size or offset that is not a finite number";
        float w = c.circle ? 2 * g.radius : 2 * g.hx, h = c.circle ? w : 2 * g.hy;
        if (!g.finite() || w > kWorldBound || h > kWorldBound) return "is larger than 100000 world units";
        if (w < kMinExtent || h < kMinExtent) return "has next to no width or height";
        Vec3 at = c.object->worldMatrix().apply({c.offset.x, c.offset.y, 0});
        if (!withinBound(at.x, at.y) || !withinBound(g.center.x, g.center.y))
            return "lies beyond 100000 world units from the origin";
        if (c.owner->rigid && std::hypot(g.center.x, g.center.y) > kMaxOffsetPerSize * std::max(w, h))
            return "lies more than 100 times its own size away from its body's object";
        return nullptr;
    }

    static Geometry clampedForBox2D(Geometry g) {
        g.radius = g.circle ? std::max(g.radius, kMinHalfExtent) : 0;
        if (!g.circle) {
            g.hx = std::max(g.hx, kMinHalfExtent);
            g.hy = std::max(g.hy, kMinHalfExtent);
        }
        return g;
    }

    void destroyFixture(ColliderRec& c) {
        if (!c.fixture) return;
        b2Body* body = c.fixture->GetBody();
        wakeAround(body);                 // what rested on it must fall
        body->DestroyFixture(c.fixture);  // Box2D reports the end of its touching contacts here
        c.fixture = nullptr;
    }

    // Box2D never wakes a sleeping body for a change made from outside a step, and a static body
    // cannot be woken at all: wake it, whatever touches it, and for a static body whatever its
    // shapes now overlap.
    void wakeAround(b2Body* body) {
        body->SetAwake(true);
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        if (body->GetType() != b2_staticBody || !body->IsEnabled()) return;
        WakeQuery q;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            world.QueryAABB(&q, box);
        }
    }

    void buildFixture(ColliderRec& c, const Geometry& g) {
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

    void detach(ColliderRec& c) {
        destroyFixture(c);
        if (!c.owner) return;
        std::erase(c.owner->attached, &c);
        c.owner = nullptr;
    }

    BodyRec& staticFor(const std::shared_ptr<SceneObject>& object) {
        auto& slot = statics[object->id()];
        if (!slot) {
            slot = std::make_unique<BodyRec>();
            slot->object = object;
            Pose pose;
            if (!usablePose(*object, pose)) pose = {};
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pose.p;
            def.angle = pose.angle;
            slot->body = world.CreateBody(&def);
            slot->synced = pose;
            slot->syncHash = chainOf(*object).hash;
            staticOrder.push_back(slot.get());
        }
        return *slot;
    }

    // ------------------------------------------------------------ scene to bodies

    void removeDestroyed() {
        for (ColliderRec* c : colliderOrder) {
            if (!c->collider->destroyed()) continue;
            detach(*c);
            ledger.forget(c->id);
        }
        std::erase_if(colliderOrder, [this](ColliderRec* c) {
            if (!c->collider->destroyed()) return false;
            colliders.erase(c->id);
            return true;
        });
        std::erase_if(bodyOrder, [this](BodyRec* b) {
            if (!b->rigid->destroyed()) return false;
            for (ColliderRec* c : b->attached) {
                c->fixture = nullptr;  // DestroyBody takes them
                c->owner = nullptr;
                c->dirty = true;
            }
            if (b->body) {
                wakeAround(b->body);
                world.DestroyBody(b->body);
            }
            auto it = bodyOfObject.find(b->object->id());
            if (it != bodyOfObject.end() && it->second == b) bodyOfObject.erase(it);
            b->rigid->handle_ = 0;
            bodies.erase(b->handle);
            ++bodiesEpoch;
            return true;
        });
        // A second body on an object takes over when the first one goes.
        for (BodyRec* b : bodyOrder)
            if (!liveBodyOn(*b->object)) bodyOfObject[b->object->id()] = b;
        removals = false;
    }

    void applyParams(BodyRec& b) {
        RigidBody& rb = *b.rigid;
        b2BodyType type = rb.type_ == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
        if (b.body->GetType() != type) b.body->SetType(type);
        b.body->SetGravityScale(rb.gravityScale_);
        b.body->SetFixedRotation((rb.constraints_ & Constraints::FreezeRotation) != 0);
        b.body->SetAwake(true);
        b.paramsDirty = false;
    }

    void syncBody(BodyRec& b) {
        if (b.rigid->destroyed() || b.object->destroyed()) {
            removals = true;
            return;
        }
        Chain ch = chainOf(*b.object);
        b.chain = ch;
        b.chainStep = stepNo;
        if (ch.depth != b.depth) {
            b.depth = ch.depth;
            orderDirty = true;
        }
        if (!b.body) {
            RigidBody& rb = *b.rigid;
            Pose pose;
            if (!usablePose(*b.object, pose)) pose = {};
            b2BodyDef def;
            def.type = rb.type_ == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
            def.position = pose.p;
            def.angle = pose.angle;
            def.gravityScale = rb.gravityScale_;
            def.fixedRotation = (rb.constraints_ & Constraints::FreezeRotation) != 0;
            def.linearVelocity = {rb.pendingVelocity_.x, rb.pendingVelocity_.y};
            def.enabled = ch.active;
            b.body = world.CreateBody(&def);
            b.synced = pose;
            b.syncHash = ch.hash;
            b.paramsDirty = false;
        } else if (ch.hash != b.syncHash) {
            if (b.body->IsEnabled() != ch.active) {
                wakeAround(b.body);
                b.body->SetEnabled(ch.active);
            }
            b.syncHash = ch.hash;
            Pose pose;
            if (usablePose(*b.object, pose)) {
                b.body->SetTransform(pose.p, pose.angle);
                b.synced = pose;
            }
            wakeAround(b.body);
        }
        if (b.paramsDirty) applyParams(b);
        if (b.rigid->constraints_ & (Constraints::FreezePositionX | Constraints::FreezePositionY))
            b.preStep = b.body->GetPosition();
    }

    void syncCollider(ColliderRec& c) {
        Collider& col = *c.collider;
        if (col.destroyed() || c.object->destroyed()) {
            removals = true;
            return;
        }
        bool changedFields = false;
        // Compared bit for bit: a size that is not a number must not count as a change every step.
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
        // Most colliders sit on their body's own object, whose chain was just found.
        Chain ch = c.owner && c.owner->object == c.object && c.owner->chainStep == stepNo ? c.owner->chain
                                                                                          : chainOf(*c.object);
        bool on = col.enabled() && ch.active && (c.box || c.circle);
        if (!changedFields && !c.dirty && ch.hash == c.syncHash && c.epoch == bodiesEpoch && on == c.wasOn) return;

        if (c.epoch != bodiesEpoch || ch.hash != c.syncHash || !c.owner) {
            BodyRec* owner = ownerBodyOf(*c.object);
            if (!owner) owner = &staticFor(c.object);
            if (owner != c.owner) {
                detach(c);
                c.owner = owner;
                owner->attached.push_back(&c);
            }
            c.epoch = bodiesEpoch;
        }
        c.syncHash = ch.hash;
        c.dirty = false;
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
        Geometry g = geometryOf(c);
        if (poseFault(worldPose(*c.object))) {
            // Reported once, for the object of the body (or of this collider where that differs).
            Pose pose;
            if (c.owner->object != c.object) usablePose(*c.object, pose);
            destroyFixture(c);
            return;
        }
        if (const char* fault = shapeFault(c, g)) {
            engine.log().error("collider on '" + c.object->path() + "' " + fault + "; it takes part in no contact");
            destroyFixture(c);
            return;
        }
        g = clampedForBox2D(g);
        if (!c.fixture || !g.same(c.geometry)) buildFixture(c, g);
    }

    void syncStatic(BodyRec& s) {
        if (s.object->destroyed()) return;
        Chain ch = chainOf(*s.object);
        s.chain = ch;
        s.chainStep = stepNo;
        if (ch.hash == s.syncHash) return;
        s.syncHash = ch.hash;
        Pose pose;
        if (!usablePose(*s.object, pose) || (pose.p == s.synced.p && pose.angle == s.synced.angle)) return;
        s.body->SetTransform(pose.p, pose.angle);
        s.synced = pose;
        wakeAround(s.body);
    }

    void prepare() {
        if (removals) removeDestroyed();
        ++stepNo;
        for (BodyRec* b : bodyOrder) syncBody(*b);
        for (BodyRec* s : staticOrder) syncStatic(*s);
        for (ColliderRec* c : colliderOrder) syncCollider(*c);
        std::erase_if(staticOrder, [this](BodyRec* s) {
            if (!s->attached.empty()) return false;
            wakeAround(s->body);
            world.DestroyBody(s->body);
            statics.erase(s->object->id());
            return true;
        });
        if (orderDirty) {
            std::stable_sort(bodyOrder.begin(), bodyOrder.end(),
                             [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; });
            orderDirty = false;
        }
    }

    // ------------------------------------------------------------ bodies to scene

    void restoreFrozen(BodyRec& b) {
        int frozen = b.rigid->constraints_ & (Constraints::FreezePositionX | Constraints::FreezePositionY);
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
    }

    void writeBack(BodyRec& b) {
        b2Vec2 p = b.body->GetPosition();
        float angle = b.body->GetAngle();
        bool moved = !(p == b.synced.p), turned = angle != b.synced.angle;
        if (!moved && !turned) return;
        SceneObject& o = *b.object;
        SceneObject* parent = o.parent();
        std::uint64_t before = b.syncHash;
        if (moved) {
            Vec3 local = o.localPosition();
            Vec3 q = parent ? parent->worldMatrix().inverse().apply({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
            o.setLocalPosition({q.x, q.y, local.z});
        }
        if (turned) o.setLocalRotation(angle / kDegToRad - (parent ? parent->worldRotation() : 0.0f));
        b.synced = {p, angle};
        b.syncHash = chainOf(o).hash;
        // Colliders on the body's own object keep their shape when only its pose changes.
        for (ColliderRec* c : b.attached)
            if (c->object == b.object && c->syncHash == before) c->syncHash = b.syncHash;
    }

    void afterStep() {
        for (BodyRec* b : bodyOrder) {
            if (!b->body || !b->body->IsEnabled()) continue;
            bool awake = b->body->IsAwake();
            if (!awake && !b->wasAwake) continue;
            b->wasAwake = awake;
            restoreFrozen(*b);
            if ((b->rigid->constraints_ & Constraints::FreezeAll) == Constraints::FreezeAll) continue;
            writeBack(*b);
        }
    }
};

// ---------------------------------------------------------------- Physics

Physics::Physics(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
Physics::~Physics() = default;

Vec2 Physics::gravity() const {
    b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void Physics::setGravity(Vec2 g) {
    impl_->world.SetGravity({g.x, g.y});
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

std::vector<Physics::Begin> Physics::step() {
    Impl& m = *impl_;
    m.prepare();
    m.world.Step(static_cast<float>(fixedStep_), kVelocityIterations, kPositionIterations);
    m.afterStep();
    m.out.clear();
    for (const ContactPair& k : m.ledger.diff())
        m.out.push_back({m.colliderRecOf(k.lo)->collider, m.colliderRecOf(k.hi)->collider});
    return m.out;
}

void Physics::addComponent(Component& c) {
    if (c.destroyed()) return;
    if (auto* rb = dynamic_cast<RigidBody*>(&c))
        impl_->addBody(*rb);
    else if (auto* col = dynamic_cast<Collider*>(&c))
        impl_->addCollider(*col);
}

void Physics::removeComponent(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) impl_->ledger.dropPairsOf(col->id_);
    if (dynamic_cast<RigidBody*>(&c) || dynamic_cast<Collider*>(&c)) impl_->removals = true;
}

void Physics::colliderSwitched(Collider& c) {
    Impl::ColliderRec* rec = impl_->colliderRecOf(c.id_);
    if (!rec) return;
    rec->dirty = true;
    if (c.live())
        impl_->ledger.rescan();
    else
        impl_->ledger.dropPairsOf(c.id_);
}

void Physics::objectDeactivated(SceneObject& root) {
    for (Impl::ColliderRec* rec : impl_->colliderOrder) {
        if (rec->collider->destroyed()) {
            impl_->ledger.dropPairsOf(rec->id);
            continue;
        }
        SceneObject& o = *rec->object;
        if (&o == &root || root.isAncestorOf(o)) {
            impl_->ledger.dropPairsOf(rec->id);
            rec->dirty = true;
        }
    }
}

void Physics::objectActivated(SceneObject&) { impl_->ledger.rescan(); }

void Physics::ignore(Collider& a, Collider& b) {
    Impl& m = *impl_;
    Impl::ColliderRec* ra = m.colliderRecOf(a.id_);
    Impl::ColliderRec* rb = m.colliderRecOf(b.id_);
    if (!ra || !rb || a.destroyed() || b.destroyed()) {
        m.engine.log().error("ignoreContactsWith: both colliders must be in the scene; nothing ignored");
        return;
    }
    if (ra == rb) return;
    if (!m.ledger.ignore(ra->id, rb->id)) return;
    if (ra->fixture) ra->fixture->Refilter();
}

void Physics::bodyChanged(RigidBody& b) {
    Impl::BodyRec* rec = impl_->bodyRecOf(b);
    if (!rec) return;
    rec->paramsDirty = true;
    if (rec->body) rec->body->SetAwake(true);
}

SceneObject& Physics::partyOf(Collider& c) const {
    SceneObject& own = c.object();
    if (Impl::BodyRec* b = impl_->ownerBodyOf(own)) return *b->object;
    return own;
}

std::size_t Physics::bodyCount() const { return static_cast<std::size_t>(impl_->world.GetBodyCount()); }

// ---------------------------------------------------------------- RigidBody

void RigidBody::changed() {
    if (handle_ && !destroyed() && inWorld()) engine().physics().bodyChanged(*this);
}

void RigidBody::setBodyType(BodyType t) {
    typeSlot_ = static_cast<int>(t);
    if (type_ == t) return;
    type_ = t;
    // A kinematic body moves only by the velocity it is given: what it had while falling is gone.
    if (t == BodyType::Kinematic) {
        setVelocity({0, 0});
        if (handle_ && !destroyed() && inWorld())
            if (auto* rec = engine().physics().impl_->bodyRecOf(*this); rec && rec->body)
                rec->body->SetAngularVelocity(0);
    }
    changed();
}

void RigidBody::setGravityScale(float g) {
    if (!std::isfinite(g)) {
        if (!destroyed() && inWorld())
            engine().log().error("RigidBody on '" + object().path() +
                                 "': gravity scale is not a finite number; it stays " + std::to_string(gravityScale_));
        return;
    }
    gravityScale_ = g;
    changed();
}

void RigidBody::setConstraints(int bits) {
    constraints_ = bits & Constraints::FreezeAll;
    changed();
}

Vec2 RigidBody::velocity() const {
    if (handle_ && !destroyed() && inWorld())
        if (auto* rec = engine().physics().impl_->bodyRecOf(*this); rec && rec->body) {
            b2Vec2 v = rec->body->GetLinearVelocity();
            return {v.x, v.y};
        }
    return pendingVelocity_;
}

void RigidBody::setVelocity(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        if (!destroyed() && inWorld())
            engine().log().error("RigidBody on '" + object().path() +
                                 "': velocity is not a finite number; it is left as it was");
        return;
    }
    pendingVelocity_ = v;
    if (handle_ && !destroyed() && inWorld())
        if (auto* rec = engine().physics().impl_->bodyRecOf(*this); rec && rec->body) {
            rec->body->SetLinearVelocity({v.x, v.y});
            if (v.x != 0 || v.y != 0) rec->body->SetAwake(true);
        }
}

void RigidBody::onEnabledChanged() { changed(); }

void RigidBody::describe(ClassInfo<RigidBody>& c) {
    c.slot("bodyType", &RigidBody::typeSlot_)
        .slot("gravityScale", &RigidBody::gravityScale_)
        .slot("constraints", &RigidBody::constraints_);
}

// ---------------------------------------------------------------- colliders

void Collider::ignoreContactsWith(Collider& other) {
    if (destroyed() || !inWorld()) {
        engine().log().error("ignoreContactsWith: collider is not in the scene; nothing ignored");
        return;
    }
    engine().physics().ignore(*this, other);
}

void Collider::onEnabledChanged() {
    if (id_ && !destroyed() && inWorld()) engine().physics().colliderSwitched(*this);
}

void Collider::shapeChanged() {
    if (!id_ || destroyed() || !inWorld()) return;
    if (auto* rec = engine().physics().impl_->colliderRecOf(id_)) rec->dirty = true;
}

bool BoxCollider::containsWorldPoint(Vec2 p) const {
    Affine w = object().worldMatrix();
    if (w.a * w.d - w.b * w.c == 0) return false;
    Vec3 local = w.inverse().apply({p.x, p.y, 0});
    return std::fabs(local.x - offset.x) <= std::fabs(size.x) / 2 &&
           std::fabs(local.y - offset.y) <= std::fabs(size.y) / 2;
}

void BoxCollider::describe(ClassInfo<BoxCollider>& c) {
    c.slot("size", &BoxCollider::size).slot("offset", &Collider::offset);
}

bool CircleCollider::containsWorldPoint(Vec2 p) const {
    Affine w = object().worldMatrix();
    Vec3 center = w.apply({offset.x, offset.y, 0});
    Vec2 s = w.scale();
    float r = std::fabs(radius) * std::max(s.x, s.y);
    float dx = p.x - center.x, dy = p.y - center.y;
    return dx * dx + dy * dy <= r * r;
}

void CircleCollider::describe(ClassInfo<CircleCollider>& c) {
    c.slot("radius", &CircleCollider::radius).slot("offset", &Collider::offset);
}

}  // namespace engine
