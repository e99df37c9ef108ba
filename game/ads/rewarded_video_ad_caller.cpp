#include "game/ads/rewarded_video_ad_caller.h"

#include "engine/engine.h"
#include "platform/platform.h"

namespace game {

engine::ClassWide<engine::SceneObject> RewardedVideoAdCaller::callBackAdmob;

void RewardedVideoAdCaller::describe(engine::ClassInfo<RewardedVideoAdCaller>& c) {
    c.method("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo)
        .method("VideoWatches", &RewardedVideoAdCaller::VideoWatches);
}

// An unlock once granted hides the lock again at every enabling, logging it again each time.
void RewardedVideoAdCaller::onEnable() {
    if (engine().platform().store.get(object().name(), 0) != 0) VideoWatches();
}

// Offline, the press changes nothing: the target stays what it was.
void RewardedVideoAdCaller::WatchRewardedVideo() {
    if (engine().platform().device.reachability() != platform::Reachability::NotReachable) callBackAdmob.set(object());
}

void RewardedVideoAdCaller::VideoWatches() {
    engine().log().info("Video watched");
    engine().platform().store.set(object().name(), 1);
    object().hide();
}

}  // namespace game
