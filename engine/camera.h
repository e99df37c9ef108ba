#pragma once
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

template <class T>
class ClassInfo;

// The main camera turns screen points into world points. Orthographic, looking along +z.
class Camera : public Component {
public:
    float halfHeight = 5.76f;  // world units from the centre of the screen to its top edge
    bool main = true;
    Vec3 screenToWorld(Vec2 screen, float depth) const;
    Vec2 worldToScreen(Vec3 world) const;
    static void describe(ClassInfo<Camera>& c);
};

}  // namespace engine
