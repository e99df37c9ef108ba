// The loading screen: four seconds of panel, then the gameplay root, once per scene start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace loading_test
