#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace engine {

void Collider::ignoreContactsWith(Collider& other) {
    if (destroyed() || !inWorld()) {
        engine().log().error("ignoreContactsWith: collider is not in the scene; nothing ignored");
        return;
    }
    engine().physics().ignore(*this, other);
}

void Collider::onEnabledChanged() {
    if (record_ && !destroyed() && inWorld()) engine().physics().colliderSwitched(*this);
}

void Collider::shapeChanged() {
    if (record_ && !destroyed() && inWorld()) engine().physics().shapeChanged(*this);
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
