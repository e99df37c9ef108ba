// The game's class-wide values, the basketball score and the travelling figure's name: kept across
// the scene loads of a run, and back to their launch values in the next run of the same process.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui.h"
#include "game/props/score_text.h"
#include "game/scene_flow/static_variable.h"
#include "tests/game/shipped_scene.h"

namespace {

using game::ScoreText;
using game::StaticVariable;

class LaunchTest : public gametest::ShippedScene {
protected:
    std::string scoreText() { return find("score").getComponent<engine::Text>()->text; }
};

TEST_F(LaunchTest, ScoreAndNameLastTheRunAndANewLaunchStartsWithoutThem) {
    load("Park");
    ASSERT_TRUE(eng->click(find("ball1")));
    eng->run(1.5);  // the ball scores
    StaticVariable::characterName.set("c3", *eng);
    ASSERT_TRUE(eng->loadSceneNow("Selection"));
    ASSERT_TRUE(eng->loadSceneNow("Park"));
    eng->run(0.1);
    EXPECT_EQ(ScoreText::scorevalue.get(), 1);
    EXPECT_EQ(scoreText(), " 1");
    EXPECT_EQ(StaticVariable::characterName.get(), std::optional<std::string>("c3"));

    load("Park");  // a new engine: a new launch
    EXPECT_EQ(ScoreText::scorevalue.get(), 0);
    EXPECT_EQ(scoreText(), " 0");
    EXPECT_EQ(StaticVariable::characterName.get(), std::nullopt);
}

}  // namespace
