/*
 * Converts between screen points and world points for an orthographic camera, scaling both axes by
 * the same factor around the camera's position.
 */
#include "engine/camera.h"

#include "engine/engine.h"
#include "engine/registry.h"

namespace engine {

Vec3 Camera::screenToWorld(Vec2 screen, float depth) const {
    Vec3 p = object().worldPosition();
    // At screen.y = kScreenHeight the offset is half the height times this, exactly halfHeight
    // above the camera.
    float unitsPerPixel = halfHeight / (kScreenHeight / 2.0f);
    return {p.x + (screen.x - kScreenWidth / 2.0f) * unitsPerPixel,
            p.y + (screen.y - kScreenHeight / 2.0f) * unitsPerPixel, p.z + depth};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Vec3 p = object().worldPosition();
    float pixelsPerUnit = (kScreenHeight / 2.0f) / halfHeight;
    return {kScreenWidth / 2.0f + (world.x - p.x) * pixelsPerUnit,
            kScreenHeight / 2.0f + (world.y - p.y) * pixelsPerUnit};
}

void Camera::describe(ClassInfo<Camera>& c) { c.slot("halfHeight", &Camera::halfHeight).slot("main", &Camera::main); }

}  // namespace engine
