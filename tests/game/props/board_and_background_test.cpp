/*
 * Checks two small scene props through what they do to their objects. The NewScene tests press a
 * board, which plays an announcement, and two screen buttons, which swap a pair of pictures. The
 * RunningBg tests tick the engine and measure how far an object has risen in world space. Both
 * build their scenes as JSON in code.
 */
#include "game/props/new_scene.h"
#include "game/props/running_bg.h"
#include "tests/game/props/props_fixture.h"

namespace props_test {
namespace {

class NewSceneTest : public PropsFixture {
protected:
    void SetUp() override {
        // This local helper hides the fixture's press() inside SetUp(). Every button it makes,
        // those on the screens included, calls a method of the one component on "board".
        auto press = [](const std::string& method) { return button("board", "NewScene", method); };
        build({object("board", {component("Animator"),
                                component("AudioSource"),
                                press("OnBtnClick"),
                                {{"type", "NewScene"},
                                 {"slots",
                                  {{"t1", ref("board")},
                                   {"laptop1", ref("laptop1")},
                                   {"laptop2", ref("laptop2")},
                                   {"anuncement", ref("board", "AudioSource")}}}}}),
               object("screen1", {press("OnBtnscreen1")}), object("screen2", {press("OnBtnscreen2")}),
               object("laptop1"), object("laptop2", {}, false)});
    }
};

TEST_F(NewSceneTest, EveryPressPlaysTheAnnouncementAgain) {
    press("board");
    until(0.5);
    press("board");
    // Two entries for two presses half a second apart: the second press is neither ignored nor
    // treated as a stop.
    EXPECT_EQ(animator("board").history(), (std::vector<std::string>{"t1", "t1"}));
    EXPECT_EQ(audio("board").playCount(), 2);
}

TEST_F(NewSceneTest, TheScreenButtonsAlwaysLeaveExactlyOnePictureShown) {
    struct Row {
        const char* pressed;
        bool laptop1;
    };
    // The scene starts with laptop1 shown and laptop2 hidden. Pressing the same screen twice in a
    // row tells setting a picture from toggling it, because a toggle would bring the first picture
    // back.
    const Row rows[] = {
        {"screen1", false}, {"screen1", false}, {"screen2", true}, {"screen2", true}, {"screen1", false}};
    for (const Row& r : rows) {
        press(r.pressed);
        EXPECT_EQ(shown("laptop1"), r.laptop1) << r.pressed;
        EXPECT_EQ(shown("laptop2"), !r.laptop1) << r.pressed;
    }
}

class RunningBgTest : public PropsFixture {};

// Under a parent that is moved and scaled, so that a local step instead of a world one shows.
TEST_F(RunningBgTest, RisesBySpeedTimesFrameTimeInTheWorldWhileItsFlagIsSet) {
    struct Row {
        float speed;
        bool moving;
        float rise;  // after 3 s
    };
    const Row rows[] = {{2, true, 6}, {2, false, 0}, {0, true, 0}, {-1.5f, true, -4.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.speed) + (r.moving ? " moving" : " still"));
        json bg = {
            {"name", "clouds"},
            {"transform", {{"pos", {3, 4, 5}}}},
            {"components", {{{"type", "RunningBg"}, {"slots", {{"movementSpeed", r.speed}, {"movingbg", r.moving}}}}}}};
        // The parent's scale of 0.01 makes the difference plain: a local step of 6 would move the
        // object only 0.06 in the world.
        build({{{"name", "sky"},
                {"transform", {{"pos", {1, 1, 0}}, {"scale", 0.01}}},
                {"children", std::vector<json>{bg}}}});
        const engine::Vec3 start = at("clouds").worldPosition();
        // The three frames add up to 3 s, so speed 2 rises 2 * 3 = 6 and speed -1.5 sinks 4.5.
        for (double dt : {0.5, 1.0, 1.5}) eng->tick(dt);
        const engine::Vec3 end = at("clouds").worldPosition();
        EXPECT_NEAR(end.y - start.y, r.rise, 1e-4);
        EXPECT_FLOAT_EQ(end.x, start.x);
        EXPECT_FLOAT_EQ(end.z, start.z);
    }
}

TEST_F(RunningBgTest, KeepsGoingWithNoBound) {
    build({{{"name", "clouds"},
            {"components", {{{"type", "RunningBg"}, {"slots", {{"movementSpeed", 10}, {"movingbg", true}}}}}}}});
    eng->run(100);
    // 10 a second for 100 s gives 1000; the wide tolerance leaves room for float rounding summed
    // over many frames.
    EXPECT_NEAR(at("clouds").worldPosition().y, 1000, 0.5);
}

}  // namespace
}  // namespace props_test
