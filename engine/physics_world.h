#pragma once
// The physics world's own side, for the engine's physics files only: its records of bodies and
// colliders and the Box2D world they are synced into. Game code sees engine/physics.h.
#include <box2d/b2_math.h>
#include <box2d/b2_world.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/physics.h"
#include "engine/physics_contacts.h"
#include "engine/scene_object.h"

class b2Body;
class b2Fixture;

namespace engine {

class Engine;

struct Pose {
    b2Vec2 p;
    float angle;  // radians
};

// A collider's shape in its body's frame.
struct Geometry {
    bool circle = false;
    b2Vec2 center{0, 0};
    float hx = 0, hy = 0, angle = 0, radius = 0;

    bool finite() const;
    bool same(const Geometry& o) const;
};

// A Box2D body: one per RigidBody, or one static body per object whose colliders have no body.
struct BodyRecord {
    std::shared_ptr<RigidBody> rigid;     // null for a static body
    std::shared_ptr<SceneObject> object;  // kept alive so a destroyed one can still be tested
    b2Body* body = nullptr;
    // Bodies: the place in the world's body order (parents before children). Statics: the order
    // they were made in. Each sync and write-back goes in this order.
    std::size_t order = 0;
    int depth = 0;
    int constraints = 0;       // the body's, as last applied (read after every step it moves in)
    bool poseDirty = true;     // its object or an ancestor moved, changed parent, was shown or hidden
    bool paramsDirty = false;  // type, gravity scale or constraints changed
    bool queued = false;       // in the list of bodies the next step syncs
    bool awakeListed = false;  // awake after the last step: the next one may move it
    bool wokenListed = false;  // woken by the engine since the last step
    bool gone = false;
    std::uint64_t seen = 0;  // the last after-step search that found it
    Pose synced{};           // the pose last agreed between scene and body
    b2Vec2 preStep{};        // position before the step, for frozen axes
    std::vector<ColliderRecord*> attached;
};

struct ColliderRecord {
    std::uint64_t id = 0;
    std::shared_ptr<Collider> collider;
    std::shared_ptr<SceneObject> object;
    BoxCollider* box = nullptr;
    CircleCollider* circle = nullptr;
    BodyRecord* owner = nullptr;
    b2Fixture* fixture = nullptr;
    bool dirty = true;  // its place, owner or switch may have changed
    bool queued = false;
    bool wasOn = false;
    bool gone = false;
    Vec2 size, offset;
    float radius = 0;
    Geometry geometry;
};

// The world syncs what changed, not everything: setters, hooks and write-backs queue the records
// they touch, and a step syncs the queued ones in the order a full pass would take them, so that
// Box2D sees the same calls in the same order. After the step only bodies that were awake, were
// woken, or touch such a body are walked.
struct Physics::Impl {
    Engine& engine;
    b2World world{b2Vec2(0.0f, -9.81f)};

    std::vector<std::unique_ptr<BodyRecord>> bodyOrder;  // parents before children; empty: removed
    std::size_t emptyInOrder = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<BodyRecord>> statics;        // by object id
    std::unordered_map<std::uint64_t, std::unique_ptr<ColliderRecord>> colliders;  // by collider id
    std::uint64_t nextColliderId = 1, nextStatic = 0, searchStamp = 0;
    bool orderDirty = false;

    std::vector<std::shared_ptr<SceneObject>> changedObjects;
    std::vector<BodyRecord*> bodiesToSync, staticsToSync, staticsMaybeEmpty, bodiesToRemove;
    std::vector<ColliderRecord*> collidersToSync, collidersToRemove;
    std::vector<BodyRecord*> awake;                       // awake after the last step, in body order
    std::vector<BodyRecord*> woken;                       // woken by the engine since
    std::vector<BodyRecord*> found;                       // the after-step search's own list
    std::vector<std::unique_ptr<BodyRecord>> deadBodies;  // freed when the step's sync is done
    std::vector<std::unique_ptr<ColliderRecord>> deadColliders;

    ContactLedger ledger{[this](std::uint64_t id) {
        ColliderRecord* c = colliderRecOf(id);
        return c ? c->fixture : nullptr;
    }};
    explicit Impl(Engine& e);
    ~Impl();

    // ------------------------------------------------------------ records

    ColliderRecord* colliderRecOf(std::uint64_t id) const;
    static BodyRecord* liveBodyOn(const SceneObject& o);
    static BodyRecord* ownerBodyOf(const SceneObject& o);
    void queue(BodyRecord& b);
    void queue(ColliderRecord& c);

    // Runs f on the root and on every object below it with physics records at or below it.
    template <class F>
    static void forPhysicsSubtree(SceneObject& root, F f) {
        std::vector<SceneObject*> stack{&root};
        while (!stack.empty()) {
            SceneObject& o = *stack.back();
            stack.pop_back();
            f(o);
            for (const auto& k : o.children())
                if (k->physicsBelow_) stack.push_back(k.get());
        }
    }

    // Every record on these objects is synced at the next step: bodies and static bodies take
    // their pose again, colliders their place, owner and switch (only colliders: only the owner).
    void markSubtree(SceneObject& root, bool collidersOnly = false);
    // Returns whether any of them has physics records at or below it.
    bool markChildren(SceneObject& o);
    void addBody(RigidBody& rb);
    void addCollider(Collider& c);

    // Box2D has no defence against a pose that is not a number or far out: it would spoil its
    // search tree.
    bool usablePose(const SceneObject& o, Pose& pose);
    bool usable(const SceneObject& o, const Pose& pose);

    // Every wake goes through here, so that the next after-step walk visits the body.
    void wake(b2Body* body);
    struct WakeQuery;

    // ------------------------------------------------------------ fixtures

    // w and pose: the collider's object's world matrix and pose.
    Geometry geometryOf(const ColliderRecord& c, const Affine& w, const Pose& pose) const;
    void destroyFixture(ColliderRecord& c);
    // Box2D never wakes a sleeping body for a change made from outside a step, and a static body
    // cannot be woken at all: wake it, whatever touches it, and for a static body whatever its
    // shapes now overlap.
    void wakeAround(b2Body* body);
    void buildFixture(ColliderRecord& c, const Geometry& g);
    void detach(ColliderRecord& c);
    // pose: the object's world pose.
    BodyRecord& staticFor(const std::shared_ptr<SceneObject>& object, Pose pose);

    // ------------------------------------------------------------ scene to bodies

    // Destroyed colliders, then destroyed bodies, each in the order a full pass takes them.
    void removeDestroyed();
    void applyParams(BodyRecord& b);
    void syncBody(BodyRecord& b);
    void syncCollider(ColliderRecord& c);
    void syncStatic(BodyRecord& s);
    void removeEmptyStatics();
    // Takes out the places of removed bodies and puts parents before children again.
    void reorder();
    void prepare();

    // ------------------------------------------------------------ bodies to scene

    void restoreFrozen(BodyRecord& b);

    // Bodies in one group share their parent: its frame is found once while no write-back moves it.
    struct ParentFrame {
        const SceneObject* parent = nullptr;
        Affine inverse;
        float degrees = 0;
    };
    ParentFrame frame;
    // The walk after a step reads records, bodies and objects spread over memory: ask for them
    // this many bodies ahead.
    static constexpr std::size_t kAhead = 8;

    void writeBack(BodyRecord& b);
    void afterStep();
};

}  // namespace engine
