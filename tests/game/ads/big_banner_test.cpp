// The medium-rectangle banner and the panel hook that swaps it with the small banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/ad_manager.h"
#include "game/ads/big_banner.h"
#include "game/ads/big_banner_handler.h"
#include "tests/game/ads/ads_fixture.h"

namespace big_banner_test {
namespace {

using game::AdManager;
using game::BigBanner;
using game::BigBannerHandler;

// Runs the banner components in a fresh engine and compares their log lines and network calls,
// mostly as exact ordered lists. BigBanner creates its view on its first frame and keeps it
// hidden; BigBannerHandler shows that view when its panel is shown and, when the panel is hidden,
// gives the place back to the small banner of AdManager. Tests pick views by creation index, so
// the order in which they step the engine and call bannerShow() decides which index is which
// banner.
constexpr const char* kShowing = "info Showing Big banner view.";

// Builds the network's line for a view of either size, despite the name: big(2, "hide") gives "ads
// banner #2 hide".
std::string big(int id, const std::string& what) { return "ads banner #" + std::to_string(id) + " " + what; }

class BigBannerTest : public adstest::AdsTest {
protected:
    // A hidden panel with the hook; shown and hidden, it opens and closes.
    engine::SceneObject& addPanel() {
        auto& panel = eng->createObject("panel");
        // Hidden before the hook is added, so adding it enables nothing and the test's first
        // show() is the hook's first enable.
        panel.hide();
        panel.addComponent<BigBannerHandler>();
        return panel;
    }
    // The index follows creation order and a destroyed view keeps its place: after a replacement
    // the old view is still 0 and the new one is 1. An index past the end throws, which fails the
    // test.
    std::shared_ptr<platform::BannerView> banner(std::size_t index) { return ads().banners().at(index); }
};

TEST_F(BigBannerTest, FirstFrameLoadsAHiddenMediumRectangleWhateverRemoveAdsHolds) {
    for (int removeAds : {0, 1}) {
        SCOPED_TRACE(removeAds);
        launch();
        // Stored before the component exists, so the value is already there when the first frame
        // creates the banner. Both values must give the same four lines.
        store().set("RemoveAds", removeAds);
        addWith<BigBanner>("BigBanner");
        frame();
        // No ad service has started yet: the request is made child-directed all the same.
        EXPECT_EQ(events, (std::vector<std::string>{
                              big(1,
                                  "create unit=\"ca-app-pub-3940256099942544/6300978111\" size=300x250 "
                                  "position=bottom-left"),
                              "ads configuration child-directed=1",
                              "ads request banner #1 unit=\"ca-app-pub-3940256099942544/6300978111\" child-directed=1",
                              big(1, "hide")}));
        run(1);
        EXPECT_TRUE(
            has("info Banner view loaded an ad with response : ad #1 of unit "
                "ca-app-pub-3940256099942544/6300978111"));
        EXPECT_FALSE(banner(0)->visible());
    }
}

TEST_F(BigBannerTest, AnOpenPanelShowsTheBigBannerInTheSmallOnesPlace) {
    auto& service = addWith<AdManager>("AdManager");
    addWith<BigBanner>("BigBanner");
    // The big banner is created within this second, before bannerShow() creates the small one.
    // That order makes the big view index 0 and the small one index 1.
    run(1);
    service.bannerShow();
    auto bigView = banner(0), small = banner(1);
    // Stops the test if the creation order ever changes; otherwise the checks below would compare
    // the two views the wrong way round.
    ASSERT_EQ(small->size(), platform::kBannerSize);
    const int bigId = bigView->id(), smallId = small->id();
    auto& panel = addPanel();
    for (int round = 0; round < 2; ++round) {  // the same two views each time, no new requests
        SCOPED_TRACE(round);
        events.clear();
        panel.show();
        // The order counts: the big view is shown before the small one is hidden. Closing runs the
        // same way round, big view first, but writes no log line.
        EXPECT_EQ(events, (std::vector<std::string>{kShowing, big(bigId, "show"), big(smallId, "hide")}));
        EXPECT_TRUE(bigView->visible());
        EXPECT_FALSE(small->visible());
        events.clear();
        panel.hide();
        EXPECT_EQ(events, (std::vector<std::string>{big(bigId, "hide"), big(smallId, "show")}));
        EXPECT_FALSE(bigView->visible());
        EXPECT_TRUE(small->visible());
    }
    EXPECT_EQ(ads().banners().size(), 2u);
}

TEST_F(BigBannerTest, ClosingThePanelCreatesTheSmallBannerOnlyWhileRemoveAdsIsZero) {
    for (int removeAds : {0, 1}) {
        SCOPED_TRACE(removeAds);
        launch();
        store().set("RemoveAds", removeAds);
        addWith<AdManager>("AdManager");
        addWith<BigBanner>("BigBanner");
        run(1);
        auto& panel = addPanel();
        panel.show();
        EXPECT_TRUE(has(kShowing)) << "shown with the panel whatever RemoveAds holds";
        EXPECT_TRUE(banner(0)->visible());
        panel.hide();
        const auto all = ads().banners();
        // Must be an ASSERT, since all[1] is read below. With RemoveAds 1 the list holds just the
        // big view; with 0, closing the panel has added the small one.
        ASSERT_EQ(all.size(), removeAds ? 1u : 2u);
        if (!removeAds) {
            EXPECT_EQ(all[1]->size(), platform::kBannerSize);
            EXPECT_TRUE(all[1]->visible());
            // One request for the big view at its first frame and one for the small view when the
            // panel closed.
            EXPECT_EQ(starting("ads request banner").size(), 2u);
        }
    }
}

TEST_F(BigBannerTest, APanelOpenBeforeTheFirstFrameGetsABannerThatTheFirstFrameReplaces) {
    // The panel stands before BigBanner in the scene, yet its hook finds the banner, because
    // registration comes before the enables. The explicit std::string gives the pair two different
    // types, so it cannot match a constructor that takes two iterators.
    adstest::TempPack pack({{std::string("Hall"), R"({"name": "panel", "components": [{"type": "BigBannerHandler"}]},
                                        {"name": "BigBanner", "components": [{"type": "BigBanner"}]})"}});
    ASSERT_TRUE(usePack(pack.dir()));
    ASSERT_TRUE(eng->loadSceneNow("Hall"));  // registered at creation; the panel's enable comes next
    EXPECT_FALSE(has(kShowing));
    // The prefix leaves out the "ads request banner" lines, so this list holds the view's own
    // calls alone. The view is created and hidden here, before a frame has run.
    EXPECT_EQ(starting("ads banner"), (std::vector<std::string>{big(1,
                                                                    "create unit=\"ca-app-pub-3940256099942544/"
                                                                    "6300978111\" size=300x250 position=bottom-left"),
                                                                big(1, "hide")}));
    frame();
    EXPECT_TRUE(banner(0)->destroyed());
    EXPECT_FALSE(banner(1)->visible());
    // The view made early and its replacement each cost a request.
    EXPECT_EQ(starting("ads request banner").size(), 2u);
    EXPECT_EQ(AdManager::instance.get(), nullptr);
}

TEST_F(BigBannerTest, APanelOpenWhenALaterSceneStartsShowsTheEarlierBannerFirst) {
    adstest::TempPack pack({{"Hall", R"({"name": "BigBanner", "components": [{"type": "BigBanner"}]})"},
                            {"Garden", R"({"name": "BigBanner", "components": [{"type": "BigBanner"}]},
                                          {"name": "panel", "components": [{"type": "BigBannerHandler"}]})"}});
    ASSERT_TRUE(usePack(pack.dir()));
    ASSERT_TRUE(eng->loadSceneNow("Hall"));
    // Lets Hall's banner go through its first frame and load its ad, so a finished view exists
    // when Garden's panel is enabled.
    run(1);
    events.clear();
    ASSERT_TRUE(eng->loadSceneNow("Garden"));
    // The view outlives the scene change and is shown again without a new request. No small banner
    // is hidden, as this test has no AdManager.
    EXPECT_EQ(events, (std::vector<std::string>{kShowing, big(1, "show")}));
    frame();
    EXPECT_TRUE(banner(0)->destroyed());
    EXPECT_FALSE(banner(1)->visible()) << "the panel shows no big banner until it opens again";
}

TEST_F(BigBannerTest, ASecondBigBannerTakesItsObjectAwayAndAHookWithoutRegistrationsDoesNothing) {
    auto& panel = addPanel();
    panel.show();
    panel.hide();
    // With neither a BigBanner nor an AdManager registered, opening and closing the panel leaves
    // no log line and no network call.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(starting("error"), std::vector<std::string>{});

    adstest::TempPack pack({{std::string("Hall"),
                             R"({"name": "BigBanner", "components": [{"type": "BigBanner"}]},
                                {"name": "copy", "components": [{"type": "BigBanner", "slots": {"bannerID": "copy"}}]})"}});
    ASSERT_TRUE(usePack(pack.dir()));
    ASSERT_TRUE(eng->loadSceneNow("Hall"));
    // The second object is gone as soon as the load returns, before a frame could let it create a
    // view; the single request at the end confirms that.
    EXPECT_TRUE(eng->find("copy", false).empty());
    ASSERT_NE(BigBanner::instance.get(), nullptr);
    EXPECT_EQ(BigBanner::instance.get()->object().name(), "BigBanner");
    frame();
    EXPECT_EQ(starting("ads request banner").size(), 1u);
}

}  // namespace
}  // namespace big_banner_test
