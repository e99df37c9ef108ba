// What outlives a scene and what does not: registrations, ads and handlers across scene loads and
// across launches. These cases run under the sanitizers too.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ads/ad_manager.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/register.h"
#include "tests/game/ads/ads_fixture.h"

namespace ad_lifetime_test {
namespace {

using game::AdManager;
using game::RewardedVideoAdCaller;

// Builds one scene object as JSON: service("AdManager") gives an object of that name with one
// AdManager component and empty slots. Both arguments go in unescaped, so slots must already be a
// valid JSON object.
std::string service(const std::string& name, const std::string& slots = "{}") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "AdManager", "slots": )" + slots + "}]}";
}

class AdLifetimeTest : public adstest::AdsTest {};

TEST_F(AdLifetimeTest, ASecondServiceInOneSceneTakesItsObjectAwayAndNeverStarts) {
    // Two services in one scene, the second nested under "shelf". Its own unit name makes a
    // request from it recognisable.
    adstest::TempPack pack({{"Hall", service("AdManager") + R"(, {"name": "shelf", "children": [)" +
                                         service("copy", R"({"interstitialID": "copy unit"})") + "]}"}});
    ASSERT_TRUE(usePack(pack.dir()));
    ASSERT_TRUE(eng->loadSceneNow("Hall"));
    run(1);
    EXPECT_TRUE(eng->find("copy", false).empty());
    ASSERT_NE(AdManager::instance.get(), nullptr);
    EXPECT_EQ(AdManager::instance.get()->object().name(), "AdManager");
    // One start and one interstitial request: the copy was removed before it could begin its own
    // start-up.
    EXPECT_EQ(count("ads start"), 1u);
    EXPECT_EQ(starting("ads request interstitial").size(), 1u);
    EXPECT_EQ(starting("ads request interstitial")[0].find("copy unit"), std::string::npos);
}

TEST_F(AdLifetimeTest, CallbacksAndCallsReachTheServiceAfterItsSceneIsGone) {
    adstest::TempPack pack({{"Hall", service("AdManager", R"({"interstitialID": "unit-a", "adPosition": 3})")},
                            {"Garden", R"({"name": "gate"})"}});
    ASSERT_TRUE(usePack(pack.dir()));
    ASSERT_TRUE(eng->loadSceneNow("Hall"));
    // One frame only, so that the start-up is still pending when the scene is replaced.
    frame();  // the start-up is asked for
    ASSERT_TRUE(eng->loadSceneNow("Garden"));
    run(1);  // its completion and loads arrive on the destroyed component
    EXPECT_TRUE(has("info Google Mobile Ads initialization complete."));
    EXPECT_EQ(starting("ads request interstitial #2 unit=\"unit-a\"").size(), 1u);

    // The class-wide reference still yields the component after its destruction, and the calls
    // below go through it.
    AdManager* registered = AdManager::instance.get();
    ASSERT_NE(registered, nullptr);
    EXPECT_TRUE(registered->destroyed());
    registered->bannerShow();
    // The scene's adPosition of 3 is still read from the destroyed component. The banner is #3
    // because the rewarded and interstitial ads took 1 and 2.
    EXPECT_EQ(starting("ads banner #3 create").at(0).find("position=top-right") != std::string::npos, true);
    registered->ShowInterstialAd();
    frame();
    ASSERT_EQ(ads().closeAd(), "");
    run(1);
    EXPECT_EQ(count("info Interstitial Ad full screen content closed."), 1u);
    // Closing the interstitial asks for its replacement, again with the unit set in the scene that
    // is gone.
    EXPECT_EQ(starting("ads request interstitial #4 unit=\"unit-a\"").size(), 1u);
    EXPECT_TRUE(has("info Interstitial ad loaded with response : ad #4 of unit unit-a"));
    EXPECT_EQ(starting("error"), std::vector<std::string>{});
}

// Numbers run on across both services: the first asks for rewarded #1 and interstitial #2, the
// second for #3 and #4. Since #4 arrives after #2, it is the one held and shown.
TEST_F(AdLifetimeTest, ALoadWhileAdsAreLoadingKeepsTheLastToArrive) {
    adstest::TempPack pack({{"Hall", service("AdManager", R"({"interstitialID": "unit-a"})")},
                            {"Hall again", service("AdManager", R"({"interstitialID": "unit-b"})")}});
    ASSERT_TRUE(usePack(pack.dir()));
    ASSERT_TRUE(eng->loadSceneNow("Hall"));
    // 0.3 s is long enough for the start-up to complete but too short for the loads to arrive.
    run(0.3);  // completed: both loads are on their way
    ASSERT_TRUE(eng->loadSceneNow("Hall again"));
    run(0.3);  // completed again: two more loads, with nothing held to destroy
    run(1);
    EXPECT_TRUE(starting("ads destroy").empty());
    EXPECT_TRUE(has("info Interstitial ad loaded with response : ad #2 of unit unit-a"));
    EXPECT_TRUE(has("info Interstitial ad loaded with response : ad #4 of unit unit-b"));
    AdManager::instance.get()->ShowInterstialAd();
    EXPECT_EQ(events.back(), "ads show interstitial #4");
}

TEST_F(AdLifetimeTest, ANewLaunchStartsWithEveryClassWideFieldEmpty) {
    auto& lock = eng->createObject("lock");
    // The press registers this component as the reward target, so that callBackAdmob holds
    // something for the launch to clear.
    lock.addComponent<RewardedVideoAdCaller>().WatchRewardedVideo();
    addWith<AdManager>("AdManager").bannerShow();
    run(1);
    ASSERT_NE(AdManager::instance.get(), nullptr);
    ASSERT_NE(RewardedVideoAdCaller::callBackAdmob.get(), nullptr);

    launch();
    EXPECT_EQ(AdManager::instance.get(), nullptr) << "calls through it are skipped";
    EXPECT_EQ(RewardedVideoAdCaller::callBackAdmob.get(), nullptr);
    // bannerShow only creates a view when none is held, so a new banner proves that the old one
    // was forgotten.
    addWith<AdManager>("AdManager").bannerShow();  // its own small banner, not the last run's
    EXPECT_EQ(ads().banners().size(), 1u);
}

TEST_F(AdLifetimeTest, HandlersOfARunThatEndedAreSkipped) {
    // Device and registry are shared by both engines and declared first, so they outlive them. The
    // pending completion can therefore still arrive after the first engine has ended.
    platform::Platform device;
    auto registry = std::make_unique<engine::Registry>();
    game::registerGameClasses(*registry);
    // Declared before the second engine because its log sink writes here by reference.
    std::vector<std::string> lines;
    {
        engine::Engine first(&device, registry.get());
        first.createObject("AdManager").addComponent<AdManager>();
        first.tick(1.0 / 60);  // the start-up is asked for; its completion is still on its way
    }
    engine::Engine second(&device, registry.get());
    second.log().sink = [&](const engine::LogEntry& e) { lines.push_back(e.text); };
    second.run(1);
    // The completion falls within this second, yet not even its usual log line is written.
    EXPECT_EQ(lines, std::vector<std::string>{});
    EXPECT_EQ(AdManager::instance.get(), nullptr);
}

}  // namespace
}  // namespace ad_lifetime_test
