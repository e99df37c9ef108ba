#pragma once
#include "engine/class_wide.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// A lock that a rewarded ad opens for good: a press while online makes it the pending reward
// target; the reward stores 1 under the lock's object name and hides it, and from then on every
// lock of that name hides itself whenever it is enabled, in this run and later ones.
class RewardedVideoAdCaller : public engine::Component {
public:
    // The lock last pressed while online; kept after the unlock and across scene loads.
    static engine::ClassWide<engine::SceneObject> callBackAdmob;

    static void describe(engine::ClassInfo<RewardedVideoAdCaller>& c);

    void onEnable() override;

    void WatchRewardedVideo();
    // The unlock: logs, stores 1 under the object's name and hides the object.
    void VideoWatches();
};

}  // namespace game
