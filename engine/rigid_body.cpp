#include "engine/physics.h"

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/physics_world.h"
#include "engine/registry.h"

namespace engine {

void RigidBody::changed() {
    if (record_ && !destroyed() && inWorld()) engine().physics().bodyChanged(*this);
}

void RigidBody::setBodyType(BodyType t) {
    typeSlot_ = static_cast<int>(t);
    if (type_ == t) return;
    type_ = t;
    // A kinematic body moves only by the velocity it is given: what it had while falling is gone.
    if (t == BodyType::Kinematic) {
        setVelocity({0, 0});
        if (record_ && record_->body && !destroyed() && inWorld()) record_->body->SetAngularVelocity(0);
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
    if (record_ && record_->body && !destroyed() && inWorld()) {
        b2Vec2 v = record_->body->GetLinearVelocity();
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
    if (record_ && record_->body && !destroyed() && inWorld()) {
        record_->body->SetLinearVelocity({v.x, v.y});
        if (v.x != 0 || v.y != 0) engine().physics().impl_->wake(record_->body);
    }
}

void RigidBody::onEnabledChanged() { changed(); }

void RigidBody::describe(ClassInfo<RigidBody>& c) {
    c.slot("bodyType", &RigidBody::typeSlot_)
        .slot("gravityScale", &RigidBody::gravityScale_)
        .slot("constraints", &RigidBody::constraints_);
}

}  // namespace engine
