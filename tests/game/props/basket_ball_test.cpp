#include "game/props/basket_ball.h"

#include <climits>

#include "game/props/score_text.h"
#include "tests/game/props/props_fixture.h"
#include "tests/temp_dir.h"

namespace props_test {
namespace {

// Indexed by ball number minus one. The names are shifted against the balls from the second on:
// "ball2" plays kStates[1], which is "basketball1".
constexpr const char* kStates[] = {"ball1", "basketball1", "basketball2", "basketball3", "basketball4"};

// The hoop with `balls` balls in its list (all five ball buttons exist either way) and the score;
// the score clip and the throw clip each have a source of their own.
std::vector<json> court(int balls = 5) {
    std::vector<json> objects;
    std::vector<std::string> names;
    for (int k = 1; k <= 5; ++k) {
        const std::string n = "ball" + std::to_string(k);
        objects.push_back(object(n, {button("hoop", "BasketBall", "OnBtnCLick"),
                                     {{"type", "Animator"}, {"enabled", false}},
                                     {{"type", "CircleCollider"}, {"slots", {{"radius", 0.5}}}}}));
        if (k <= balls) names.push_back(n);
    }
    objects.push_back(object("score speaker", {component("AudioSource")}));
    objects.push_back(object("throw speaker", {component("AudioSource")}));
    objects.push_back(object("hoop", {{{"type", "BasketBall"},
                                       {"slots",
                                        {{"ball", refs(names)},
                                         {"sound1", ref("score speaker", "AudioSource")},
                                         {"sound2", ref("throw speaker", "AudioSource")},
                                         {"sound1fx", {{"clip", "score"}}},
                                         {"sound2fx", {{"clip", "throw"}}}}}}}));
    objects.push_back(object("score", {component("Text"), component("ScoreText")}));
    return objects;
}

class BasketBallTest : public PropsFixture {
protected:
    void SetUp() override { build(court()); }

    std::string scoreText() { return at("score").getComponent<engine::Text>()->text; }
    bool ready(const std::string& ball) {
        return !at(ball).getComponent<engine::Animator>()->enabled() &&
               at(ball).getComponent<engine::CircleCollider>()->enabled();
    }
    const std::vector<std::string>& scoreClips() { return audio("score speaker").oneShots(); }
    const std::vector<std::string>& throwClips() { return audio("throw speaker").oneShots(); }
};

TEST_F(BasketBallTest, TheScoreShowsASpaceAndZeroUntilTheFirstPointAtOnePointTwoSeconds) {
    struct Row {
        double at;
        const char* text;
        bool ready;
    };
    const Row rows[] = {{0, " 0", false}, {1.19, " 0", false}, {1.2, " 1", true}, {3, " 1", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        build(court());
        EXPECT_EQ(scoreText(), " 0");
        ASSERT_TRUE(press("ball1"));
        until(r.at);
        EXPECT_EQ(scoreText(), r.text);
        EXPECT_EQ(ready("ball1"), r.ready);
        EXPECT_EQ(throwClips(), std::vector<std::string>{"throw"});
        EXPECT_EQ(scoreClips(), r.ready ? std::vector<std::string>{"score"} : std::vector<std::string>{});
    }
}

TEST_F(BasketBallTest, EachBallPlaysItsOwnStateAndOnlyItsOwnBallIsThrown) {
    for (int k = 1; k <= 5; ++k) {
        const std::string ball = "ball" + std::to_string(k);
        SCOPED_TRACE(ball);
        build(court());
        press(ball);
        EXPECT_EQ(animator(ball).history(), std::vector<std::string>{kStates[k - 1]});
        for (int other = 1; other <= 5; ++other) EXPECT_EQ(ready("ball" + std::to_string(other)), other != k) << other;
        until(1.2);
        EXPECT_TRUE(ready(ball));
        EXPECT_EQ(game::ScoreText::scorevalue.get(), 1);
    }
}

TEST_F(BasketBallTest, FiveBallsWithinASecondScoreFiveEachOnePointTwoSecondsAfterItsThrow) {
    std::vector<double> thrown;
    for (int k = 1; k <= 5; ++k) {
        until(0.2 * (k - 1));
        thrown.push_back(eng->time());
        press("ball" + std::to_string(k));
    }
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        until(thrown[k - 1] + 1.19);
        EXPECT_EQ(game::ScoreText::scorevalue.get(), k - 1);
        until(thrown[k - 1] + 1.2);
        EXPECT_EQ(game::ScoreText::scorevalue.get(), k);
        EXPECT_TRUE(ready("ball" + std::to_string(k)));
    }
    EXPECT_EQ(scoreText(), " 5");
}

// The first re-arm makes the ball ready while its second throw is under way; both score.
TEST_F(BasketBallTest, TwoPressesOnOneBallInFlightScoreTwice) {
    press("ball2");
    until(0.5);
    press("ball2");
    EXPECT_EQ(animator("ball2").history(), (std::vector<std::string>{"basketball1", "basketball1"}));
    EXPECT_EQ(throwClips(), (std::vector<std::string>{"throw", "throw"}));
    EXPECT_TRUE(scoreClips().empty());
    until(1.2);
    EXPECT_TRUE(ready("ball2"));
    EXPECT_EQ(game::ScoreText::scorevalue.get(), 1);
    until(1.7);
    EXPECT_EQ(game::ScoreText::scorevalue.get(), 2);
    EXPECT_EQ(throwClips(), (std::vector<std::string>{"throw", "throw"}));
    EXPECT_EQ(scoreClips(), (std::vector<std::string>{"score", "score"}));
}

TEST_F(BasketBallTest, AScoreAtTheLargestIntWrapsRound) {
    game::ScoreText::scorevalue.set(INT_MAX, *eng);
    press("ball1");
    until(1.2);
    EXPECT_EQ(scoreText(), " " + std::to_string(INT_MIN));
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(BasketBallTest, ABallMissingFromTheListIsOneLoggedFaultAndScoresNothing) {
    build(court(3));
    press("ball4");
    until(2);
    EXPECT_EQ(errors(), 1u);
    EXPECT_NE(lastLine().find("ball"), std::string::npos) << lastLine();
    EXPECT_EQ(scoreText(), " 0");
    // The earlier fault must not stop the component: this throw at about 2 scores near 3.2, and
    // the error count stays at 1.
    press("ball3");
    until(4);
    EXPECT_EQ(scoreText(), " 1");
    EXPECT_EQ(errors(), 1u);
}

TEST_F(BasketBallTest, AScoreTextWithoutATextIsOneErrorLineNotOneAFrame) {
    build({object("score", {component("ScoreText")})});
    // A whole second of frames passes, so an error repeated on every frame would push the count
    // far above 1.
    eng->run(1);
    EXPECT_EQ(errors(), 1u);
}

// Two scenes of one pack: the court, and a shop that only shows the score.
class ScoreAcrossScenes : public PropsFixture {
protected:
    testutil::TempDir dir{"score-across-scenes"};

    void SetUp() override {
        dir.write("court.json", json{{"objects", court()}}.dump());
        dir.write(
            "shop.json",
            json{{"objects", std::vector<json>{object("score", {component("Text"), component("ScoreText")})}}}.dump());
        dir.write("pack.json", R"({"first": "Court", "scenes": {"Court": "court.json", "Shop": "shop.json"}})");
        // The pack and its scenes are on disk before the new engine is pointed at the directory.
        restart();
        ASSERT_TRUE(usePack(dir.path()));
        load("Court");
    }

    // An ASSERT failure in here leaves only this helper, not the calling test. The tick of zero
    // length gives the new scene a frame without moving the clock.
    void load(const std::string& scene) {
        ASSERT_TRUE(eng->loadSceneNow(scene)) << lastLine();
        eng->tick(0);
    }
    std::string scoreText() { return at("score").getComponent<engine::Text>()->text; }
};

TEST_F(ScoreAcrossScenes, AnotherSceneAndTheSameSceneAgainShowTheRunningTotal) {
    press("ball1");
    press("ball2");
    until(1.5);
    load("Shop");
    EXPECT_EQ(scoreText(), " 2");
    load("Court");
    EXPECT_EQ(scoreText(), " 2");
    press("ball5");
    // The clock runs on across scene loads, so the wait is counted from the present time.
    until(eng->time() + 1.2);
    EXPECT_EQ(scoreText(), " 3");
}

TEST_F(ScoreAcrossScenes, AThrowLeftInFlightWhenTheSceneGoesScoresNothing) {
    press("ball1");
    load("Shop");
    // Two seconds is well past the 1.2 at which the point was due; a call that outlived its scene
    // would show " 1".
    until(eng->time() + 2);
    EXPECT_EQ(scoreText(), " 0");
}

}  // namespace
}  // namespace props_test
