#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

template <class T>
class ClassInfo;
// The physics world's own records of a body and of a collider.
struct BodyRecord;
struct ColliderRecord;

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
    int typeSlot_ = 0;              // scene files give the body type as 0 or 1
    BodyRecord* record_ = nullptr;  // the physics world's record of this body, while it has one
    Vec2 pendingVelocity_;          // held until the world has built the body
    void changed();
};

// A collider of any shape. Switched-off colliders take part in no contact.
class Collider : public Component {
public:
    // A shape value (offset, size, radius): it reads as a plain value, and assigning it whole
    // (`size = {2, 1}`) tells the physics world, which reshapes the collider at its next step.
    // Its parts are read-only (`size.x = 2` does not compile), so no write goes unseen.
    class Vec2Field {
        Vec2 value_;  // first, so that x and y below bind to a built value
        Collider* owner_;

    public:
        using Value = Vec2;
        explicit Vec2Field(Collider& owner, Vec2 v = {}) : value_(v), owner_(&owner) {}
        Vec2Field(const Vec2Field&) = delete;
        Vec2Field& operator=(const Vec2Field& v) { return *this = v.value_; }
        Vec2Field& operator=(const Vec2& v) {
            value_ = v;
            owner_->shapeChanged();
            return *this;
        }
        operator const Vec2&() const { return value_; }
        const float& x = value_.x;
        const float& y = value_.y;
    };
    class FloatField {
    public:
        using Value = float;
        FloatField(Collider& owner, float v) : value_(v), owner_(&owner) {}
        FloatField(const FloatField&) = delete;
        FloatField& operator=(const FloatField& v) { return *this = v.value_; }
        FloatField& operator=(float v) {
            value_ = v;
            owner_->shapeChanged();
            return *this;
        }
        operator float() const { return value_; }

    private:
        float value_;
        Collider* owner_;
    };

    Vec2Field offset{*this};  // in the object's local units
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
    ColliderRecord* record_ = nullptr;  // the physics world's record, while it has one
};

class BoxCollider : public Collider {
public:
    Vec2Field size{*this, {1, 1}};  // in the object's local units
    bool containsWorldPoint(Vec2 p) const override;
    static void describe(ClassInfo<BoxCollider>& c);
};

class CircleCollider : public Collider {
public:
    FloatField radius{*this, 0.5f};  // in the object's local units (scaled by the larger world scale axis)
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
    // Hooks for the engine, its objects, bodies and colliders, when components come and go or change.
    friend class Engine;
    friend class SceneObject;
    friend class RigidBody;
    friend class Collider;
    void addComponent(Component& c);
    void removeComponent(Component& c);
    void colliderSwitched(Collider& c);         // on or off
    void objectDeactivated(SceneObject& root);  // hidden or destroyed: its colliders' contacts end
    void objectActivated(SceneObject& root);    // shown again: its colliders take part again
    void ignore(Collider& a, Collider& b);
    void bodyChanged(RigidBody& b);
    void shapeChanged(Collider& c);
    // A setter changed the transform, parent or active flag of an object with physics records at
    // or below it: they are synced at the next step.
    void objectChanged(SceneObject& o);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    double fixedStep_ = 1.0 / 60.0;
};

}  // namespace engine
