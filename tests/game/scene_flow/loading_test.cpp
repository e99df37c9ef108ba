// The loading screen: four seconds of panel, then the gameplay root, once per scene start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/ad_network.h"
#include "platform/platform.h"
#include "tests/game/props/props_fixture.h"

namespace loading_test {
namespace {

using props_test::json;
using props_test::object;

class LoadingTest : public props_test::PropsFixture {
protected:
    // `kept`: the panel and the gameplay root survive scene loads, so a step run after the
    // component's object is gone would show on them.
    void buildScreen(bool kept = false) {
        json panel = object("loading panel");
        json gameplay = object("gameplay", {}, false);
        if (kept) panel["keepOnLoad"] = gameplay["keepOnLoad"] = true;
        json loading = object(
            "loading screen",
            {{{"type", "Loading"},
              {"slots",
               {{"loadingpenal", props_test::ref("loading panel")}, {"gameplay", props_test::ref("gameplay")}}}}});
        build({panel, gameplay, loading});
    }
    bool panelUp() { return at("loading panel").activeSelf() && !at("gameplay").activeSelf(); }
    bool panelDown() { return !at("loading panel").activeSelf() && at("gameplay").activeSelf(); }
};

TEST_F(LoadingTest, PanelStaysTheFullFourSecondsThenGivesWayToTheGameplayRoot) {
    buildScreen();
    EXPECT_TRUE(panelUp());
    until(3.99);
    EXPECT_TRUE(panelUp());
    until(4.0);
    EXPECT_TRUE(panelDown());
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(LoadingTest, RunsOncePerSceneStart) {
    buildScreen();
    until(4.0);
    at("loading panel").show();
    at("gameplay").hide();
    until(20);
    EXPECT_TRUE(panelUp());
    EXPECT_EQ(eng->pendingTimedCalls(), 0u);
}

TEST_F(LoadingTest, SceneLoadedDuringTheWaitEndsTheRoutineWithoutItsSecondStep) {
    buildScreen(true);
    ASSERT_TRUE(usePack(std::string(AIRPORT_TEST_DIR) + "/game/scene_flow/hub_pack"));
    until(2);
    eng->loadScene("Cafe");
    eng->tick(0);
    ASSERT_EQ(eng->sceneName(), "Cafe");
    until(6);
    EXPECT_TRUE(panelUp());
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(LoadingTest, MissingSlotFaultsOnceAtTheEndOfTheWait) {
    build({object("gameplay", {}, false),
           object("loading screen", {{{"type", "Loading"}, {"slots", {{"gameplay", props_test::ref("gameplay")}}}}})});
    until(4.0);
    EXPECT_EQ(errors(), 1u);
    EXPECT_NE(lastLine().find("loadingpenal"), std::string::npos) << lastLine();
    EXPECT_FALSE(at("gameplay").activeSelf());  // the step after the fault does not run
}

// With an ad service: the small banner is hidden while the panel is up and shown when it goes.
class LoadingWithAds : public LoadingTest {
protected:
    void SetUp() override {
        restart();
        ASSERT_TRUE(usePack(std::string(AIRPORT_TEST_DIR) + "/game/scene_flow/loading_pack"));
    }
    void load(const std::string& scene) {
        ASSERT_TRUE(eng->loadSceneNow(scene));
        eng->tick(0);  // the first frame: the loading screen starts
    }
    // What the network was asked to do with the small banner: "create", "show", "hide" ...
    std::vector<std::string> bannerCalls() {
        std::vector<std::string> out;
        for (const auto& line : eng->platform().ads.calls())
            if (line.rfind("ads banner #", 0) == 0) {
                std::istringstream words(line);
                std::string ads, banner, number, what;
                words >> ads >> banner >> number >> what;
                out.push_back(what);
            }
        return out;
    }
    void waitFor(double seconds) { until(eng->time() + seconds); }
    using Calls = std::vector<std::string>;
};

TEST_F(LoadingWithAds, BannerComesUpWhenThePanelGoesAndHidesWhileTheNextPanelIsUp) {
    load("Hub");
    EXPECT_EQ(bannerCalls(), Calls{});  // nothing to hide yet
    waitFor(3.99);
    EXPECT_EQ(bannerCalls(), Calls{});
    waitFor(0.01);
    EXPECT_EQ(bannerCalls(), (Calls{"create", "show"}));

    load("Hub");
    EXPECT_EQ(bannerCalls(), (Calls{"create", "show", "hide"}));
    waitFor(3.99);
    EXPECT_EQ(bannerCalls().size(), 3u);
    waitFor(0.01);
    EXPECT_EQ(bannerCalls(), (Calls{"create", "show", "hide", "show"}));
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(LoadingWithAds, SceneLoadedDuringTheWaitLeavesTheBannerHidden) {
    load("Hub");
    waitFor(4);
    load("Hub");
    waitFor(2);
    load("Quiet");
    waitFor(10);
    EXPECT_EQ(bannerCalls(), (Calls{"create", "show", "hide"}));
}

TEST_F(LoadingWithAds, WithoutAnAdServiceTheRequestsAreSkipped) {
    load("Bare");
    waitFor(4);
    EXPECT_TRUE(panelDown());
    EXPECT_TRUE(eng->platform().ads.calls().empty());
    EXPECT_EQ(errors(), 0u) << lastLine();

    // Once one has registered, its calls keep acting on the banner after its scene is gone.
    load("Hub");
    waitFor(4);
    load("Bare");
    waitFor(4);
    EXPECT_EQ(bannerCalls(), (Calls{"create", "show", "hide", "show"}));
}

TEST_F(LoadingWithAds, RemoveAdsKeepsTheBannerFromBeingCreated) {
    eng->platform().store.set("RemoveAds", 1);
    load("Hub");
    waitFor(4);
    EXPECT_TRUE(panelDown());
    EXPECT_EQ(bannerCalls(), Calls{});
}

}  // namespace
}  // namespace loading_test
