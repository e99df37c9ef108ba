/*
 * Slides the component's own object vertically in world space, one step per update.
 */
#include "game/props/running_bg.h"

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"

namespace game {

void RunningBg::describe(engine::ClassInfo<RunningBg>& c) {
    c.slot("movementSpeed", &RunningBg::movementSpeed).slot("movingbg", &RunningBg::movingbg);
}

void RunningBg::onUpdate() {
    if (!movingbg) return;
    engine::Vec3 p = object().worldPosition();
    // Scaling by frame time makes speed independent of frame rate: 3 over 0.02 s adds 0.06.
    p.y += movementSpeed * static_cast<float>(engine().frameTime());
    object().setWorldPosition(p);
}

}  // namespace game
