#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

template <class T>
class ClassInfo;

enum class BodyType { Dynamic = 0, Kinematic = 1 };

// Constraint bits as the scene data and the game write them.
namespace Constraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezeRotation = 4;
constexpr int FreezeAll = 7;
}  // namespace Constraints

// A rigid body. Objects with colliders and no body (on themselves or an ancestor) are static.
class RigidBody : public Component {
public:
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType t);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    int constraints() const { return constraints_; }
    void setConstraints(int bits);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);

    static void describe(ClassInfo<RigidBody>& c);
    void onEnabledChanged() override;

private:
    friend class Physics;
    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    int constraints_ = Constraints::None;
    int typeSlot_ = 0;          // scene files give the body type as 0 or 1
    std::uint64_t handle_ = 0;  // the physics world's record of this body, 0 while it has none
    Vec2 pendingVelocity_;      // held until the world has built the body
    void changed();
};

// A collider of any shape. Switched-off colliders take part in no contact.
class Collider : public Component {
public:
    Vec2 offset;  // in the object's local units
    std::uint64_t colliderId() const { return id_; }
    // Makes the physics ignore all further contacts between this collider and `other`.
    void ignoreContactsWith(Collider& other);
    // The pick area in world units (for pointer hit tests), whether or not the collider is on.
    virtual bool containsWorldPoint(Vec2 p) const = 0;

    void onEnabledChanged() override;

protected:
    void shapeChanged();

private:
    friend class Physics;
    std::uint64_t id_ = 0;
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};  // in the object's local units
    bool containsWorldPoint(Vec2 p) const override;
    static void describe(ClassInfo<BoxCollider>& c);
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;  // in the object's local units (scaled by the larger world scale axis)
    bool containsWorldPoint(Vec2 p) const override;
    static void describe(ClassInfo<CircleCollider>& c);
};

// The physics world of one engine, on Box2D. Game code never runs inside Box2D's callbacks: the
// contact begins of a step are collected and handed back after it.
class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    double fixedStep() const { return fixedStep_; }

    // One fixed step: scene-to-body sync, Box2D step, frozen-axis restore, body-to-scene
    // write-back; then returns the contact begins of the step in a fixed order.
    struct Begin {
        std::shared_ptr<Collider> a, b;
    };
    std::vector<Begin> step();

    // The other party of a contact for a collider: the object of its body, else its own object.
    SceneObject& partyOf(Collider& c) const;

    std::size_t bodyCount() const;

private:
    // Hooks for the engine and its bodies and colliders, when components come and go or change.
    friend class Engine;
    friend class RigidBody;
    friend class Collider;
    void addComponent(Component& c);
    void removeComponent(Component& c);
    void colliderSwitched(Collider& c);         // on or off
    void objectDeactivated(SceneObject& root);  // hidden or destroyed: its colliders' contacts end
    void objectActivated(SceneObject& root);    // shown again: its colliders take part again
    void ignore(Collider& a, Collider& b);
    void bodyChanged(RigidBody& b);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    double fixedStep_ = 1.0 / 60.0;
};

}  // namespace engine
