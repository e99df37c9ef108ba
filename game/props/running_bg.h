#pragma once
#include "engine/component.h"
#include "engine/registry.h"

namespace game {

// A background that runs past: moves its own object up in the world while `movingbg` is set, with no
// bound and no wrap-around.
class RunningBg : public engine::Component {
public:
    float movementSpeed = 0;  // world units a second, upwards; negative moves down
    bool movingbg = false;

    static void describe(engine::ClassInfo<RunningBg>& c);

    void onUpdate() override;
};

}  // namespace game
