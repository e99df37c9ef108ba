/*
 * Presses the picker's buttons by name through the fixture and checks what then shows, plays and
 * counts on one Character1. A press raises a counter of its button: from 0 it runs the opening
 * step, from 1 the closing step, which puts the counter back to 0. A drag of the figure, the
 * "back" button and the opening of another category also reset counters, so most tests here are
 * about the order of presses. The last two tests check that a fault is logged once and does not
 * stop later clicks.
 */
#include <climits>

#include "tests/game/scene_flow/character1_fixture.h"

namespace character1_test {
namespace {

class Picker : public Character1Fixture {
protected:
    struct Category {
        const char* button;
        const char* grid;
        // A pointer to member lets one loop body read a different counter for each row, as
        // c->*k.counter.
        int game::Character1::*counter;
        const char* panel;
        const char* icon;
    };
    static constexpr Category kCategories[] = {
        {"boys", "boygrid", &game::Character1::count1, "item1", "icon1"},
        {"girls", "girlgrid", &game::Character1::count2, "item2", "icon2"},
        {"baby boy", "baby1grid", &game::Character1::count3, "item3", "icon3"},
        {"baby girl", "baby2grid", &game::Character1::count4, "item4", "icon4"},
    };
    // All four grids are listed so that a test can also check the three that must stay hidden.
    static constexpr const char* kGrids[] = {"boygrid", "girlgrid", "baby1grid", "baby2grid"};
    static constexpr const char* kIcons[] = {"icon1", "icon2", "icon3", "icon4"};
};

TEST_F(Picker, ButtonCyclesTheIconBetweenItsTwoStates) {
    // Hidden first, so that the check after the press proves the press itself shows the icon.
    at("icon").hide();
    press("Button");
    EXPECT_EQ(animator("icon").lastState(), "icon");
    EXPECT_TRUE(at("icon").activeSelf());
    EXPECT_EQ(c->count, 1);
    press("Button");
    EXPECT_EQ(animator("icon").lastState(), "icon1");
    EXPECT_TRUE(at("icon").activeSelf());
    EXPECT_EQ(c->count, 0);
    press("Button");
    // The counter went 0, 1, 0 before the three presses, so the third plays the same state as the
    // first.
    EXPECT_EQ(animator("icon").history(), (std::vector<std::string>{"icon", "icon1", "icon"}));
}

// Without the drag the second press would play "icon1". Two "icon" entries in a row show that the
// drag put the counter back to 0.
TEST_F(Picker, ADragBetweenTwoPressesStartsTheIconCycleAgain) {
    press("Button");
    dragTo(screenOf(0, 0));
    release();
    press("Button");
    EXPECT_EQ(animator("icon").history(), (std::vector<std::string>{"icon", "icon"}));
}

TEST_F(Picker, EachFaceButtonShowsOnlyItsFace) {
    const char* faces[] = {"normal", "smile", "shock", "angry", "sad"};
    // "shock" comes twice at the end: pressing the face already shown must leave it shown, not
    // toggle it.
    for (const char* pressed : {"smile", "sad", "normal", "angry", "shock", "shock"}) {
        press(pressed);
        for (const char* face : faces)
            EXPECT_EQ(at(face).activeSelf(), std::string(face) == pressed) << pressed << " " << face;
    }
}

TEST_F(Picker, CategoryButtonOpensItsGridAndPanelThenClosesThem) {
    for (const auto& k : kCategories) {
        SCOPED_TRACE(k.button);
        // Each row needs a new build, because "back" is still shown after a category closes and
        // would satisfy the next row's check by itself.
        build();

        press(k.button);
        for (const char* g : kGrids) EXPECT_EQ(at(g).activeSelf(), std::string(g) == k.grid) << g;
        EXPECT_EQ(c->*k.counter, 1);
        EXPECT_EQ(animator(k.grid).lastState(), "grid1");
        EXPECT_EQ(animator("bg").lastState(), "bg1");
        for (const char* i : kIcons) EXPECT_EQ(buttonOn(i), std::string(i) == k.icon) << i;
        EXPECT_TRUE(at("back").activeSelf());
        EXPECT_TRUE(at(k.panel).activeSelf());

        press(k.button);
        EXPECT_EQ(c->*k.counter, 0);
        EXPECT_EQ(animator(k.grid).lastState(), "grid2");
        EXPECT_EQ(animator("bg").lastState(), "bg2");
        // Opening had left just the category's own icon button on; closing has to switch the other
        // three on again.
        for (const char* i : kIcons) EXPECT_TRUE(buttonOn(i)) << i;
        EXPECT_FALSE(at(k.panel).activeSelf());
        EXPECT_TRUE(at("back").activeSelf());  // only "back" and a drag hide it
        // Closing plays "grid2" on the grid but leaves the object active, so a test cannot use
        // activeSelf() to tell a closed grid.
        EXPECT_TRUE(at(k.grid).activeSelf());
    }
}

// From 1, 0, 1 and 5 the press on "girls" must give 0, 1, 0 and 0. The 5 shows that the others are
// set to 0 whatever they held.
TEST_F(Picker, OpeningACategoryClearsTheOtherCounters) {
    c->count1 = 1;
    c->count3 = 1;
    c->count4 = 5;
    press("girls");
    EXPECT_EQ(c->count1, 0);
    EXPECT_EQ(c->count2, 1);
    EXPECT_EQ(c->count3, 0);
    EXPECT_EQ(c->count4, 0);
}

TEST_F(Picker, CounterPresetOutsideTheRangeRunsNoStep) {
    struct Case {
        int preset, after;
    };
    // The press still adds one, so 5 becomes 6, but no opening or closing step matches and nothing
    // sets the counter back. INT_MAX wraps to INT_MIN.
    for (const Case& k : {Case{5, 6}, Case{-3, -2}, Case{INT_MAX, INT_MIN}}) {
        SCOPED_TRACE(k.preset);
        build();
        // One counter for each of the three presses below: count for "Button", count1 for "boys"
        // and count5 for "main".
        c->count = c->count1 = c->count5 = k.preset;
        press("Button");
        press("boys");
        press("main");
        EXPECT_EQ(c->count, k.after);
        EXPECT_EQ(c->count1, k.after);
        EXPECT_EQ(c->count5, k.after);
        EXPECT_TRUE(at("boygrid").activeSelf());  // the grid switch comes before the counter
        EXPECT_FALSE(at("girlgrid").activeSelf());
        for (const char* a : {"icon", "boygrid", "bg", "main"}) EXPECT_EQ(animator(a).playCount(), 0) << a;
        EXPECT_FALSE(at("item1").activeSelf());
        EXPECT_FALSE(at("back").activeSelf());
    }
}

TEST_F(Picker, BackClosesTheGridsButLeavesTheOpenPanelShown) {
    press("boys");
    press("back");
    EXPECT_FALSE(at("back").activeSelf());
    // "back" plays the closing state on all four grids, even the three that were not open.
    for (const char* g : kGrids) EXPECT_EQ(animator(g).lastState(), "grid2") << g;
    EXPECT_EQ(animator("bg").lastState(), "bg2");
    for (const char* i : kIcons) EXPECT_TRUE(buttonOn(i)) << i;
    EXPECT_EQ(c->count1, 0);
    EXPECT_TRUE(at("item1").activeSelf());

    // The next drag of the figure takes the panel down.
    dragTo(screenOf(0, 0));
    release();
    EXPECT_FALSE(at("item1").activeSelf());
}

// "back" set count1 to 0, so the second "boys" opens again instead of closing, and it takes a
// third press to hide the panel.
TEST_F(Picker, BoysOpenedAndClosedAgainAfterBackHidesThePanel) {
    press("boys");
    press("back");
    press("boys");
    EXPECT_TRUE(at("item1").activeSelf());
    EXPECT_TRUE(at("back").activeSelf());
    press("boys");
    EXPECT_FALSE(at("item1").activeSelf());
}

TEST_F(Picker, OpenCategoryDisablesTheOtherCategoryButtons) {
    press("boys");
    // The click returns false because the open category switched this button off, so the handler
    // does not run and count2 stays 0.
    EXPECT_FALSE(eng->click(*buttons.at("girls")));
    EXPECT_EQ(c->count2, 0);
}

TEST_F(Picker, MainCyclesBetweenItsTwoStatesAndADragKeepsItsCounter) {
    press("main");
    EXPECT_EQ(animator("main").lastState(), "main1");
    dragTo(screenOf(0, 0));
    release();
    // A drag resets the icon counter but not this one, so the next press goes on to "main2".
    EXPECT_EQ(c->count5, 1);
    press("main");
    EXPECT_EQ(animator("main").lastState(), "main2");
    EXPECT_EQ(c->count5, 0);
    press("main");
    EXPECT_EQ(animator("main").history(), (std::vector<std::string>{"main1", "main2", "main1"}));
}

TEST_F(Picker, ButtonMatchingNoEntryChangesNothing) {
    // Names are compared with case: "Boys" is not "boys".
    SceneObject& stray = eng->createObject("Boys");
    stray.rect = engine::Rect{0, 0, 50, 50};
    // The handler is bound by name to the same component, so the click reaches the real dispatch
    // with an unknown object selected.
    stray.addComponent<Button>().onClick.push_back(
        {engine::Ref<engine::Component>(c->shared_from_this()), "OnbtnClick"});
    ASSERT_TRUE(eng->click(stray));
    eng->tick(0);
    EXPECT_EQ(c->count, 0);
    EXPECT_EQ(c->count1, 0);
    for (const char* g : kGrids) EXPECT_EQ(animator(g).playCount(), 0);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Picker, ClickWithoutASelectedObjectIsOneLoggedFault) {
    eng->setSelected(nullptr);
    // The handler needs the selected object's name. With none it fails before any counter moves,
    // and guarded() turns that into one logged error.
    eng->guarded(c, "click", [&] { c->OnbtnClick(); });
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(c->count, 0);
}

TEST_F(Picker, EmptyFaceSlotIsOneLoggedFaultAndTheNextClickWorks) {
    set("shock", engine::ObjectPtr{});
    // Showing one face also touches the others, so the empty "shock" slot faults although "smile"
    // was pressed.
    press("smile");
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(eng->log().contains("shock"));
    EXPECT_TRUE(at("smile").activeSelf());
    press("main");
    EXPECT_EQ(animator("main").lastState(), "main1");
    EXPECT_EQ(errors(), 1u);
}

}  // namespace
}  // namespace character1_test
