// The ad service: start-up, the small banner, the interstitial and rewarded ads, the reward step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/ad_manager.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "tests/game/ads/ads_fixture.h"

namespace ad_manager_test {
namespace {

using game::AdManager;
using game::RewardedVideoAdCaller;
using platform::AdsMode;

// The quotes belong to these strings because request and create events print the unit in quotes.
// The "loaded" log lines print it bare, so those are spelled out where they are checked.
constexpr const char* kInterstitialUnit = "\"ca-app-pub-3940256099942544/1033173712\"";
constexpr const char* kRewardedUnit = "\"ca-app-pub-3940256099942544/5224354917\"";
constexpr const char* kBannerUnit = "\"ca-app-pub-3940256099942544/6300978111\"";

class AdManagerTest : public adstest::AdsTest {
protected:
    // An ad service whose start-up has completed and whose loads have come back.
    AdManager& started(const std::string& name = "AdManager") {
        // One second covers both the start-up and the loads that follow it. Tests that need a
        // service still waiting add it themselves and run fewer frames.
        auto& service = addWith<AdManager>(name);
        run(1);
        return service;
    }
    std::vector<std::string> requests() const { return starting("ads request"); }
};

// "RemoveAds" drops only the interstitial request; the rewarded ad is still asked for. A start-up
// that comes back without a status asks for neither.
TEST_F(AdManagerTest, StartUpMakesEveryRequestChildDirectedThenAsksForTheFullScreenAds) {
    struct Case {
        bool status;
        int removeAds;
        std::string line;
        std::vector<std::string> requests;
    };
    // Ads are numbered in the order they are asked for, across kinds: rewarded first as #1, then
    // interstitial as #2. Later tests rely on these numbers.
    const std::string rewarded = std::string("ads request rewarded #1 unit=") + kRewardedUnit + " child-directed=1";
    const std::string interstitial =
        std::string("ads request interstitial #2 unit=") + kInterstitialUnit + " child-directed=1";
    const Case cases[] = {
        {true, 0, "info Google Mobile Ads initialization complete.", {rewarded, interstitial}},
        {true, 1, "info Google Mobile Ads initialization complete.", {rewarded}},
        {false, 0, "error Google Mobile Ads initialization failed.", {}},
        {false, 1, "error Google Mobile Ads initialization failed.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + " RemoveAds " + std::to_string(c.removeAds));
        // Each case gets its own launch, with the stored value and the mode set before started(),
        // because the start-up reads them.
        launch();
        store().set("RemoveAds", c.removeAds);
        if (!c.status) ads().setMode(AdsMode::NoStatus);
        started();
        const std::vector<std::string> startUp = {"ads setting pause-app-in-background=on",
                                                  "ads setting main-thread-delivery=on",
                                                  "ads configuration child-directed=1", "ads start"};
        // Stops the test here if fewer than four events came, since the range below would
        // otherwise run past the end.
        ASSERT_GE(events.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4), startUp);
        EXPECT_EQ(count(c.line), 1u);
        EXPECT_EQ(requests(), c.requests);
        EXPECT_TRUE(ads().banners().empty()) << "the start-up asks for no banner";
    }
}

TEST_F(AdManagerTest, SmallBannerIsCreatedOnDemandThenOnlyShownAndHidden) {
    auto& service = addWith<AdManager>("AdManager");
    // Set before the first bannerShow(), because the position is used when the view is created.
    service.adPosition = platform::AdPosition::BottomRight;
    service.bannerHide();  // no banner yet: nothing at all
    EXPECT_TRUE(events.empty());

    service.bannerShow();
    // No frame has run yet, so no start-up has set the child-directed configuration. The banner
    // path sets it itself, before its request.
    const std::vector<std::string> created = {
        std::string("ads banner #1 create unit=") + kBannerUnit + " size=320x50 position=bottom-right",
        "ads configuration child-directed=1",  // asked for before the start-up: tagged all the same
        std::string("ads request banner #1 unit=") + kBannerUnit + " child-directed=1", "ads banner #1 show"};
    EXPECT_EQ(events, created);
    auto view = ads().banners().at(0);
    EXPECT_TRUE(view->visible()) << "shown before its ad has arrived";
    run(1);
    EXPECT_EQ(
        count("info Banner view loaded an ad with response : ad #1 of unit ca-app-pub-3940256099942544/6300978111"),
        1u);

    // From now on only shown and hidden, whatever "RemoveAds" holds, and without a line of its own.
    store().set("RemoveAds", 1);
    // Clears the creation events, so that the comparison below proves that hiding and showing add
    // nothing else.
    events.clear();
    service.bannerHide();
    EXPECT_FALSE(view->visible());
    service.bannerShow();
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(events, (std::vector<std::string>{"ads banner #1 hide", "ads banner #1 show"}));
    EXPECT_EQ(ads().banners().size(), 1u);
}

// The stored value is checked by bannerShow() when it would create a view. RequestBanner() creates
// one regardless.
TEST_F(AdManagerTest, RemoveAdsStopsTheSmallBannerOnDemand) {
    store().set("RemoveAds", 1);
    auto& service = addWith<AdManager>("AdManager");
    service.bannerShow();
    EXPECT_TRUE(ads().banners().empty());
    service.RequestBanner();  // does not ask "RemoveAds"
    EXPECT_EQ(ads().banners().size(), 1u);
}

// The old view is destroyed before the new one is created, and the new one is shown without
// waiting for its ad.
TEST_F(AdManagerTest, RequestBannerReplacesTheViewWithOneSetOfHandlers) {
    auto& service = started();
    service.bannerShow();
    // Keeps a hold on the old view, so that its destroyed state can be read after the replacement.
    auto first = ads().banners().at(0);
    events.clear();
    service.RequestBanner();
    ASSERT_EQ(ads().banners().size(), 2u);
    auto second = ads().banners().at(1);
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(events.front(), "ads banner #" + std::to_string(first->id()) + " destroy");
    EXPECT_EQ(events.back(), "ads banner #" + std::to_string(second->id()) + " show");
    EXPECT_TRUE(second->visible());
    EXPECT_FALSE(second->responseInfo()) << "shown before it loaded";
    // A handler added twice would write its line twice for one event, hence exactly one for each.
    for (std::size_t n :
         {second->onLoaded.handlerCount(), second->onLoadFailed.handlerCount(), second->onPaid.handlerCount(),
          second->onImpression.handlerCount(), second->onClicked.handlerCount(), second->onOpened.handlerCount(),
          second->onClosed.handlerCount()})
        EXPECT_EQ(n, 1u);
}

TEST_F(AdManagerTest, BannerEventsWriteOneLineEach) {
    auto& service = started();
    service.bannerShow();
    run(1);
    struct Case {
        platform::AdEventKind event;
        platform::AdValue value;
        std::string line;
    };
    const Case cases[] = {
        // The amount and currency are put in as they are: a currency that looks like a format stays.
        {platform::AdEventKind::Paid, {1250000, "EUR"}, "info Banner view paid 1250000 EUR."},
        {platform::AdEventKind::Paid, {-3, "{0}%s{1}"}, "info Banner view paid -3 {0}%s{1}."},
        {platform::AdEventKind::Impression, {}, "info Banner view recorded an impression."},
        {platform::AdEventKind::Clicked, {}, "info Banner view was clicked."},
        {platform::AdEventKind::Opened, {}, "info Banner view full screen content opened."},
        {platform::AdEventKind::Closed, {}, "info Banner view full screen content closed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        events.clear();
        // An empty string means that the event was accepted; otherwise the text would appear in
        // the failure message.
        ASSERT_EQ(ads().fireEvent(platform::AdTarget::Banner, c.event, c.value), "");
        // Handlers run on a later frame, not inside fireEvent(), so the line is there only after
        // this.
        frame();
        EXPECT_EQ(events, std::vector<std::string>{c.line});
    }
}

TEST_F(AdManagerTest, BannerThatFailsToLoadStaysAndIsNotAskedForAgain) {
    auto& service = started();
    // Set after started(), so that only the banner's load fails.
    ads().setMode(AdsMode::NoFill);
    service.bannerShow();
    run(1);
    // Ads can be had again from here on, so a second request by the hide and show below would go
    // through and raise the count above 1.
    ads().setMode(AdsMode::Fill);
    EXPECT_EQ(count("error Banner view failed to load an ad with error : code 3: no ad to show"), 1u);
    service.bannerHide();
    service.bannerShow();
    run(1);
    EXPECT_EQ(starting("ads request banner").size(), 1u);
    EXPECT_TRUE(ads().banners().at(0)->visible());
}

// An error decides the outcome even when an ad comes with it, and an answer with neither counts as
// a failure with empty error text. Only an ad without an error is kept for showing.
TEST_F(AdManagerTest, EachShapeOfTheLoadCallback) {
    struct Case {
        bool withAd, withError;
        std::string interstitial, rewarded;
    };
    const std::string noFill = "code 3: no ad to show";
    const Case cases[] = {
        {true, false,
         "info Interstitial ad loaded with response : ad #2 of unit ca-app-pub-3940256099942544/1033173712",
         "info Rewarded ad loaded with response : ad #1 of unit ca-app-pub-3940256099942544/5224354917"},
        {false, true, "error interstitial ad failed to load an ad with error : " + noFill,
         "error Rewarded ad failed to load an ad with error : " + noFill},
        {true, true, "error interstitial ad failed to load an ad with error : " + noFill,
         "error Rewarded ad failed to load an ad with error : " + noFill},
        {false, false, "error interstitial ad failed to load an ad with error : ",
         "error Rewarded ad failed to load an ad with error : "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interstitial);
        launch();
        // Must come before started(), whose run includes both loads.
        ads().setLoadAnswer(c.withAd, c.withError);
        auto& service = started();
        EXPECT_EQ(count(c.interstitial), 1u);
        EXPECT_EQ(count(c.rewarded), 1u);
        // Drops the start-up's own requests, so that any request found below would be a retry.
        events.clear();
        service.ShowInterstialAd();
        service.ShowRewardAd();
        // Two seconds leave room for a retry, which would show up as a new request.
        run(2);
        const bool loaded = c.withAd && !c.withError;
        EXPECT_EQ(has("info Showing interstitial ad."), loaded);
        EXPECT_EQ(has("error Interstitial ad is not ready yet."), !loaded);
        // The two shows are the interstitial and the rewarded ad. When neither loaded, only the
        // interstitial writes an error.
        EXPECT_EQ(starting("ads show").size(), loaded ? 2u : 0u) << "a rewarded ad not ready is skipped silently";
        if (!loaded) { EXPECT_TRUE(starting("ads request").empty()) << "a failed load is not retried"; }
    }
}

TEST_F(AdManagerTest, ShowingAnInterstitialOnlyWhenOneCanBeShown) {
    auto& service = addWith<AdManager>("AdManager");
    // After a single frame the start-up has been asked for, but no ad has arrived.
    frame();
    service.ShowInterstialAd();  // not loaded yet
    EXPECT_EQ(events.back(), "error Interstitial ad is not ready yet.");
    run(1);
    events.clear();
    service.ShowInterstialAd();
    EXPECT_EQ(events, (std::vector<std::string>{"info Showing interstitial ad.", "ads show interstitial #2"}));
    // The ad is still held at this point, so holding one is not enough: it must also be showable.
    // The same error line covers both situations.
    service.ShowInterstialAd();  // on screen: it cannot be shown again
    EXPECT_EQ(events.back(), "error Interstitial ad is not ready yet.");
    EXPECT_EQ(starting("ads show").size(), 1u);
    // The opened and impression events of the show are delivered on the next frame.
    frame();
    EXPECT_TRUE(has("info Interstitial ad full screen content opened."));
    EXPECT_TRUE(has("info Interstitial ad recorded an impression."));
}

// The start-up never asked for an interstitial, so the show finds none held and reports it like
// one that has not loaded.
TEST_F(AdManagerTest, RemoveAdsLeavesNoInterstitialToShow) {
    store().set("RemoveAds", 1);
    auto& service = started();
    service.ShowInterstialAd();
    EXPECT_EQ(events.back(), "error Interstitial ad is not ready yet.");
}

// Whether the ad is closed or fails to open, it is destroyed first and a new one of the same kind
// is asked for. The replacement is #3, as the start-up used 1 and 2.
TEST_F(AdManagerTest, ClosedOrFailedToOpenTheAdIsReplaced) {
    struct Case {
        std::string kind;
        bool failShow;
        std::vector<std::string> lines;  // from the show on
    };
    const std::string failure = " failed to open full screen content with error : code 2: the ad could not be shown";
    // A close and a failure are each written twice. The two closing lines differ only in "ad" and
    // "Ad", while the two failure lines are identical, so the repeated entries are intended.
    const Case cases[] = {
        {"interstitial",
         false,
         {"ads show interstitial #2", "info Interstitial ad full screen content opened.",
          "info Interstitial ad recorded an impression.", "info Interstitial ad full screen content closed.",
          "info Interstitial Ad full screen content closed.", "ads destroy interstitial #2",
          std::string("ads request interstitial #3 unit=") + kInterstitialUnit + " child-directed=1"}},
        {"rewarded",
         false,
         {"ads show rewarded #1", "info Rewarded ad full screen content opened.",
          "info Rewarded ad recorded an impression.", "info Rewarded ad full screen content closed.",
          "info Rewarded Ad full screen content closed.", "ads destroy rewarded #1",
          std::string("ads request rewarded #3 unit=") + kRewardedUnit + " child-directed=1"}},
        {"interstitial",
         true,
         {"ads show interstitial #2", "error Interstitial ad" + failure, "error Interstitial ad" + failure,
          "ads destroy interstitial #2",
          std::string("ads request interstitial #3 unit=") + kInterstitialUnit + " child-directed=1"}},
        {"rewarded",
         true,
         {"ads show rewarded #1", "error Rewarded ad" + failure, "error Rewarded ad" + failure,
          "ads destroy rewarded #1",
          std::string("ads request rewarded #3 unit=") + kRewardedUnit + " child-directed=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + (c.failShow ? " failing to open" : " closed"));
        launch();
        auto& service = started();
        // Switched on only after the loads have succeeded, so that the ad is ready and the failure
        // comes from showing it.
        if (c.failShow) ads().setMode(AdsMode::FailShow);
        if (c.kind == "interstitial")
            service.ShowInterstialAd();
        else
            service.ShowRewardAd();
        frame();
        // An ad that failed to open is not on screen, so there is nothing to close. Its failure
        // and replacement all arrive in the one frame above.
        if (!c.failShow) {
            ASSERT_EQ(ads().closeAd(), "");
            frame();
        }
        // Too little time has passed for the replacement to load, so the list ends with its
        // request.
        EXPECT_EQ(from("ads show"), c.lines);
    }
}

// A press on the lock registers it as the pending target, and a reward then stores 1 under the
// object's name, "lock slide". Without a press there is no target, and a destroyed one is skipped
// without an error.
TEST_F(AdManagerTest, RewardGoesToThePendingTargetWhileItLives) {
    struct Case {
        const char* name;
        int watched;  // "Video watched" lines after two rewards
    };
    const Case cases[] = {{"live", 2}, {"absent", 0}, {"destroyed", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        auto& lock = eng->createObject("lock slide");
        lock.addComponent<RewardedVideoAdCaller>();
        auto& service = started();
        if (std::string(c.name) != "absent") lock.getComponent<RewardedVideoAdCaller>()->WatchRewardedVideo();
        // Destroyed after the press, so the registration exists but its component is gone by the
        // time of the reward.
        if (std::string(c.name) == "destroyed") eng->destroy(lock);
        // A reward does not clear the target: one press followed by two rewards gives two "Video
        // watched" lines.
        for (int show = 0; show < 2; ++show) {  // two rewards, no new press in between
            service.ShowRewardAd();
            frame();
            ASSERT_EQ(ads().grantReward(), "");
            ASSERT_EQ(ads().closeAd(), "");
            // Gives the replacement rewarded ad time to load; otherwise the second round would
            // have nothing to show.
            run(1);
        }
        EXPECT_EQ(count("info Video watched"), static_cast<std::size_t>(c.watched));
        // The stored value is a flag, not a count: it is 1 after two rewards.
        EXPECT_EQ(store().get("lock slide"), c.watched ? 1 : 0);
        EXPECT_EQ(starting("error"), std::vector<std::string>{});
    }
}

// Held ads belong to the class and not to one component, so they survive the first service. The
// second service's start-up finds them and destroys each just before asking for its successor.
TEST_F(AdManagerTest, EveryCompletedStartUpReplacesTheHeldAds) {
    auto& first = eng->createObject("first scene");
    first.addComponent<AdManager>();
    run(1);
    eng->destroy(first);  // its scene is gone
    // Leaves only the second service's events, so the single "ads start" below is its own.
    events.clear();
    addWith<AdManager>("AdManager");  // the next scene's registers and starts again
    run(1);
    EXPECT_EQ(count("ads start"), 1u);
    EXPECT_TRUE(has("info Google Mobile Ads initialization complete."));
    const std::vector<std::string> replaced = {
        "ads destroy rewarded #1", std::string("ads request rewarded #3 unit=") + kRewardedUnit + " child-directed=1",
        "ads destroy interstitial #2",
        std::string("ads request interstitial #4 unit=") + kInterstitialUnit + " child-directed=1"};
    auto after = from("ads destroy");
    // The events from the first destroy on are the four in the list and the loaded line of each
    // new ad: 4 + 2 = 6. The size is checked before those last two are cut off for the comparison.
    ASSERT_EQ(after.size(), replaced.size() + 2) << "then the two loaded lines";
    after.resize(replaced.size());
    EXPECT_EQ(after, replaced);
}

}  // namespace
}  // namespace ad_manager_test
