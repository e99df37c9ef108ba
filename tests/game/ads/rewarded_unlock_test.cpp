// Locks that a rewarded ad opens for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ads/ad_manager.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/register.h"
#include "tests/game/ads/ads_fixture.h"

namespace rewarded_unlock_test {
namespace {

using game::AdManager;
using game::RewardedVideoAdCaller;
using platform::Reachability;

// Follows a rewarded unlock from the press to the stored result. A press while online puts the
// lock's object into the class-wide callBackAdmob; the reward then hides that object and stores 1
// under its name. A lock that is enabled later looks up its own name and hides itself if the
// unlock is stored. Because the mark is shared by the class, the last press made online decides
// which lock a reward opens.
class RewardedUnlockTest : public adstest::AdsTest {
protected:
    engine::SceneObject& addLock(const std::string& name, bool shown = true) {
        auto& lock = eng->createObject(name);
        // Set before the component is added, because adding it to an active object enables it at
        // once: a lock whose name is already unlocked comes back from addLock() hidden. One added
        // with shown = false waits for show().
        lock.setActive(shown);
        lock.addComponent<RewardedVideoAdCaller>();
        return lock;
    }
    static void press(engine::SceneObject& lock) { lock.getComponent<RewardedVideoAdCaller>()->WatchRewardedVideo(); }
    // The rewarded ad shown and watched to its end.
    void watch(AdManager& service) {
        service.ShowRewardAd();
        frame();
        ASSERT_EQ(ads().grantReward(), "");
        ASSERT_EQ(ads().closeAd(), "");
        run(1);
    }
};

TEST_F(RewardedUnlockTest, APressMarksTheLockOnlyWhileOnline) {
    const struct {
        Reachability reachability;
        bool marks;
    } cases[] = {{Reachability::NotReachable, false},
                 {Reachability::ViaCarrierData, true},
                 {Reachability::ViaLocalAreaNetwork, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reachability));
        launch();
        auto& earlier = addLock("lock a");
        auto& pressed = addLock("lock b");
        // Pressed with the reachability a launch starts with, which has to count as online: in the
        // NotReachable case the mark is expected to stay on this lock.
        press(earlier);
        eng->platform().device.setReachability(c.reachability);
        press(pressed);
        EXPECT_EQ(RewardedVideoAdCaller::callBackAdmob.get(), c.marks ? &pressed : &earlier);
        EXPECT_TRUE(events.empty()) << "a press logs nothing";
    }
}

TEST_F(RewardedUnlockTest, TheRewardUnlocksTheLockMarkedLastWhileOnline) {
    auto& service = addWith<AdManager>("AdManager");
    // The rewarded ad has to be loaded in this second, since the device is offline by the time
    // watch() shows it.
    run(1);
    auto& online = addLock("lock online");
    auto& offline = addLock("lock offline");
    press(online);
    eng->platform().device.setReachability(Reachability::NotReachable);
    // This press comes last but leaves the mark alone, so the reward still goes to "lock online".
    press(offline);
    watch(service);
    EXPECT_FALSE(online.activeSelf());
    EXPECT_TRUE(offline.activeSelf());
    EXPECT_EQ(store().get("lock online"), 1);
    EXPECT_FALSE(store().has("lock offline"));
    EXPECT_EQ(count("info Video watched"), 1u);
}

TEST_F(RewardedUnlockTest, LocksOfOneNameShareTheirUnlockAndHideWhenEnabled) {
    auto& service = addWith<AdManager>("AdManager");
    run(1);
    auto& first = addLock("lock slide");
    auto& twin = addLock("lock slide", false);
    auto& other = addLock("lock swing");
    press(first);
    watch(service);
    // Only the marked lock has logged. Its hidden twin shares the stored name but does nothing
    // until it is enabled, so the count goes 1 here, 2 when the twin is shown and 3 when a later
    // lock is added.
    EXPECT_EQ(count("info Video watched"), 1u);
    twin.show();  // enabled again: logs again and hides at once
    EXPECT_FALSE(twin.activeSelf());
    EXPECT_EQ(count("info Video watched"), 2u);
    auto& later = addLock("lock slide");  // a lock of that name in a later scene
    EXPECT_FALSE(later.activeSelf());
    EXPECT_TRUE(other.activeSelf());
    EXPECT_EQ(count("info Video watched"), 3u);
}

TEST_F(RewardedUnlockTest, AnUnlockOutlivesTheRun) {
    const testutil::TempDir folder("airport-unlock");
    auto registry = std::make_unique<engine::Registry>();
    game::registerGameClasses(*registry);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Platform and engine are new in each round; the folder is what carries the unlock over.
        // The store is pointed at it before the engine is built.
        platform::Platform device;
        device.store = platform::IntStore(folder.path());
        engine::Engine e(&device, registry.get());
        std::size_t watched = 0;
        // Set before the lock is created, so a line logged while the component is being added is
        // counted. In the first round the one line comes from VideoWatches(), in the second from
        // the enable.
        e.log().sink = [&](const engine::LogEntry& entry) { watched += entry.text == "Video watched"; };
        auto& lock = e.createObject("lock trampoline");
        lock.addComponent<RewardedVideoAdCaller>();
        if (run == 0) {
            EXPECT_TRUE(lock.activeSelf());
            lock.getComponent<RewardedVideoAdCaller>()->VideoWatches();
        }
        EXPECT_FALSE(lock.activeSelf());
        EXPECT_EQ(watched, 1u);
    }
}

}  // namespace
}  // namespace rewarded_unlock_test
