/*
 * Presses buttons by name, and sometimes by tag, on a Buttons1 prop and compares what changed in
 * the scene with a hand-written list. clickChanges() makes one click and returns the differences
 * it caused; both sides are sorted, so the order within a click is not compared. A slot that
 * already has the wanted state gives no entry, which is why many tests first put objects into the
 * opposite state. The entries that count share the one field count, so clicks build on each other
 * until build() starts a fresh prop.
 */
#include <climits>
#include <string>
#include <vector>

#include "tests/game/props/buttons1_fixture.h"

namespace buttons1_test {
namespace {

TEST_F(Buttons1Test, OneShotEntriesPlayTheirStatesOnCloseAndStartTheSoundOncePerState) {
    struct Case {
        const char* button;
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"boucing ball", {"ball"}},
        {"clock", {"clock", "clock1", "clock"}},  // three entries share the name, run in order
        {"egg", {"egg1"}},
        {"frame", {"leftlight"}},
        {"frame (1)", {"rightlight"}},
        {"phone", {"telephone"}},
        {"item1", {"toy1"}},
        {"item1 (1)", {"toy1"}},
        {"item1 (2)", {"toy1"}},
        {"box (1)", {"doll"}},
        {"board", {"board"}},
        {"round ball", {"roundball"}},
        {"machine", {"reciept"}},
        {"FishButton", {"fishes"}},
        {"fish jar", {"fish jar 1"}},
        {"egg1", {"egg2"}},
        {"on", {"mirror"}},
        {"off", {"mirror1"}},
        {"Down", {"bagdown"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build();
        Changes want;
        for (const auto& s : c.states) want.push_back("close plays " + s);
        // Each state brings its own sound start: the clock row expects three plays and three
        // starts, six entries for one click.
        for (std::size_t i = 0; i < c.states.size(); ++i) want.push_back("sound1 started");
        EXPECT_EQ(clickChanges(c.button), sorted(want));
    }
}

// Steps over close, open, open1, open2, open3, item1[0], item1[1]: + shows, - hides, . untouched.
TEST_F(Buttons1Test, ShowHideStepsSetTheirObjectsAndLeaveTheOthers) {
    // Character i of steps belongs to slots[i], so each string has seven characters; in "-.+....",
    // close is hidden, open1 is shown and the rest keep their state.
    struct Case {
        const char* button;
        const char* steps;
        int sounds;
    };
    // clang-format off
    const Case cases[] = {
        {"close",    "-+.....", 1},
        {"open",     "+-.....", 1},
        {"next",     "-+.....", 2},  // two entries
        {"previous", "-.+....", 1},
        {"pre",      "-.+....", 1},
        {"sofa1",    "-+-....", 1},
        {"sofa2",    "--+....", 1},
        {"sofa3",    "+--....", 1},
        {"set1",     "-+---..", 1},
        {"set2",     "--+--..", 1},
        {"set3",     "---+-..", 1},
        {"set4",     "----+..", 1},
        {"set5",     "+----..", 1},
        {"Next",     ".....-+", 1},
        {"Pre",      ".....+-", 1},
        {"off btn",  "+......", 0},
    };
    // clang-format on
    const char* slots[] = {"close", "open", "open1", "open2", "open3", "item1[0]", "item1[1]"};
    for (const auto& c : cases) {
        // One start is not enough: from all shown a '+' looks the same as a '.', and from all
        // hidden a '-' does. In the row "previous", open must end shown the first time and hidden
        // the second, which proves it untouched.
        for (bool before : {true, false}) {
            SCOPED_TRACE(std::string(c.button) + (before ? " from all shown" : " from all hidden"));
            build();
            for (const char* s : slots) at(s).setActive(before);
            press(c.button);
            for (std::size_t i = 0; i < std::size(slots); ++i) {
                bool want = c.steps[i] == '+' || (c.steps[i] == '.' && before);
                EXPECT_EQ(shown(slots[i]), want) << slots[i];
            }
            EXPECT_EQ(sound1().playCount(), c.sounds);
        }
    }
}

TEST_F(Buttons1Test, OffBtnSwitchesTheButtonOfOpenBackOn) {
    at("open").getComponent<Button>()->setEnabled(false);
    EXPECT_EQ(clickChanges("off btn"), sorted({"open button on"}));  // close already shown; no sound
}

TEST_F(Buttons1Test, SoundOnlyEntriesStartTheSound) {
    for (const char* button : {"guitar", "music", "bell"}) EXPECT_EQ(clickChanges(button), sorted({"sound1 started"}));
}

TEST_F(Buttons1Test, AnimatorTogglesSwitchCloseOnThenOffAndEndTheirCycle) {
    for (const char* button : {"car", "bell (1)", "alarm"}) {
        SCOPED_TRACE(button);
        build();
        // The first click raises the counter to 1 and runs the on step; the second reaches 2, runs
        // the off step and sets the counter back to 0, ready for the next cycle.
        EXPECT_EQ(clickChanges(button), sorted({"close animator on", "count 1", "sound1 started"}));
        EXPECT_TRUE(sound1().isPlaying());
        EXPECT_EQ(clickChanges(button), sorted({"close animator off", "count 0", "sound1 stopped"}));
    }
}

TEST_F(Buttons1Test, TheLogoToggleLeavesTheSoundAlone) {
    // The sound plays beforehand so that a toggle that stopped it would be noticed; the missing
    // "sound1 started" covers the other direction.
    sound1().play();
    EXPECT_EQ(clickChanges("logo"), sorted({"close animator on", "count 1"}));
    EXPECT_EQ(clickChanges("logo"), sorted({"close animator off", "count 0"}));
    EXPECT_TRUE(sound1().isPlaying());
}

TEST_F(Buttons1Test, TwoStateEntriesPlayTheirFirstThenSecondState) {
    struct Case {
        const char* name;
        const char* tag;
        const char* first;
        const char* second;
        bool withOpen;
    };
    const Case cases[] = {
        {"stool", "Untagged", "stool", "stool1", false},
        {"Button door", "Untagged", "planedoor1", "planedoor2", true},
        {"door button", "up", "door1slide1", "door1slide2", false},  // matched by its tag
        {"building1", "Untagged", "slide door1", "slide door2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        build();
        // Hidden before the first click and shown before the second, open would give away an entry
        // that touches it without being marked withOpen. For the marked rows the same setup makes
        // the expected change visible.
        at("open").hide();
        Changes first{"close plays " + std::string(c.first), "count 1", "sound1 started"};
        if (c.withOpen) first.push_back("open shown");
        EXPECT_EQ(clickChanges(c.name, c.tag), sorted(first));
        at("open").show();
        Changes second{"close plays " + std::string(c.second), "count 0", "sound1 started"};
        if (c.withOpen) second.push_back("open hidden");
        EXPECT_EQ(clickChanges(c.name, c.tag), sorted(second));
    }
}

TEST_F(Buttons1Test, TheLaptopCyclesThroughThreeScreensAndNone) {
    // One string per click, one character each for open1, open2 and open3. The fourth click clears
    // the screen and returns the counter to 0, so the fifth repeats the first.
    const char* shownAfter[] = {"+--", "-+-", "--+", "---", "+--"};
    const int countAfter[] = {1, 2, 3, 0, 1};
    setShown({"open1", "open2", "open3"}, false);
    for (int click = 0; click < 5; ++click) {
        SCOPED_TRACE(click + 1);
        press("laptop");
        EXPECT_EQ(shown("open1"), shownAfter[click][0] == '+');
        EXPECT_EQ(shown("open2"), shownAfter[click][1] == '+');
        EXPECT_EQ(shown("open3"), shownAfter[click][2] == '+');
        EXPECT_EQ(b->count, countAfter[click]);
        EXPECT_EQ(sound1().playCount(), click + 1);
    }
}

TEST_F(Buttons1Test, CountingEntriesShareOneCounter) {
    // Leaves open2 as the screen on show and the counter at 2. The car then takes it to 3, so the
    // laptop's next click counts to 4 and runs its fourth step: the third screen is skipped and
    // open2 goes off.
    pressTimes("laptop", 2);
    EXPECT_EQ(clickChanges("car"), sorted({"count 3"}));  // the toggle has no step 3
    EXPECT_EQ(clickChanges("laptop"),
              sorted({"count 0", "open2 hidden", "sound1 started"}));  // the laptop's fourth step
    EXPECT_EQ(clickChanges("car"), sorted({"close animator on", "count 1", "sound1 started"}));
}

TEST_F(Buttons1Test, BtnRevealsOneObjectPerClickAndNothingAfterTheFifth) {
    const char* order[] = {"close", "open", "open1", "open2", "open3"};
    setShown({"close", "open", "open1", "open2", "open3"}, false);
    for (int click = 0; click < 5; ++click)
        EXPECT_EQ(clickChanges("btn"),
                  sorted({"count " + std::to_string(click + 1), order[click] + std::string(" shown")}));
    // Unlike the laptop's cycle, this one does not set the counter back after the last step; it
    // goes on to 6 and 7 with no object attached.
    EXPECT_EQ(clickChanges("btn"), sorted({"count 6"}));
    EXPECT_EQ(clickChanges("btn"), sorted({"count 7"}));
}

TEST_F(Buttons1Test, TheLevelStepperMovesBetweenThreeLevelsAndGuardsItsEndsWithItsButtons) {
    // Level 0 with the down button (open's) off, as the scene starts it.
    setShown({"open2", "open3"}, false);
    at("open").getComponent<Button>()->setEnabled(false);
    EXPECT_EQ(clickChanges("up"),
              sorted({"count 1", "open button on", "open1 hidden", "open2 shown", "sound1 started"}));
    // At the top level the up button, which is close's, goes off; the first step down restores it.
    EXPECT_EQ(clickChanges("up"),
              sorted({"close button off", "count 2", "open2 hidden", "open3 shown", "sound1 started"}));
    EXPECT_EQ(clickChanges("down"),
              sorted({"close button on", "count 1", "open2 shown", "open3 hidden", "sound1 started"}));
    EXPECT_EQ(clickChanges("down"),
              sorted({"count 0", "open button off", "open1 shown", "open2 hidden", "sound1 started"}));
}

TEST_F(Buttons1Test, DownAtLevelZeroOnlyLowersTheCounterAndTheNextUpOnlyBringsItBack) {
    setShown({"open2", "open3"}, false);
    // The counter has no floor: it drops to -1 without a level change. The steps depend on the
    // value reached, and arriving at 0 from below is no step of "up", so it takes two clicks to
    // get to level 1.
    EXPECT_EQ(clickChanges("down"), sorted({"count -1"}));
    EXPECT_EQ(clickChanges("up"), sorted({"count 0"}));
    EXPECT_EQ(clickChanges("up"), sorted({"count 1", "open1 hidden", "open2 shown", "sound1 started"}));
}

TEST_F(Buttons1Test, ButtonsTaggedBubbleSwitchOffTheImageOfTheProp) {
    press("speech bubble", "bubble");
    EXPECT_FALSE(host->getComponent<engine::Image>()->enabled());
    EXPECT_TRUE(host->activeSelf());
    EXPECT_EQ(sound1().playCount(), 1);
    // A fresh prop has its image switched on again; otherwise the last check would see the result
    // of the first click.
    build();
    press("bubble");  // the name alone is no match
    EXPECT_TRUE(host->getComponent<engine::Image>()->enabled());
}

TEST_F(Buttons1Test, AButtonNamedAndTaggedUpRunsBothEntriesEachRaisingTheCounter) {
    setShown({"open2", "open3"}, false);
    at("open").getComponent<Button>()->setEnabled(false);
    // The name runs the level stepper, 0 to 1, and the tag then runs the door entry, 1 to 2, which
    // plays its second state and resets the counter. Start and end are both 0, so no "count" entry
    // appears and the field is checked by itself.
    EXPECT_EQ(clickChanges("up", "up"), sorted({"close plays door1slide2", "open button on", "open1 hidden",
                                                "open2 shown", "sound1 started", "sound1 started"}));
    EXPECT_EQ(b->count, 0);  // 1 after the stepper, 2 after the door, which ends its cycle
}

// Near names differ in case only: each runs its own entries and none of the others'.
TEST_F(Buttons1Test, LiteralsAreCaseSensitive) {
    struct Case {
        const char* button;
        Changes want;
    };
    // Each row starts with the counter at 1, so "NEXT" arrives at 2 and moves from item3[1] to
    // item3[2], while "PRE" arrives at 0, returns to item3[0] and switches off the button of
    // open2.
    const Case cases[] = {
        {"next", {"close hidden", "open shown", "sound1 started", "sound1 started"}},
        {"Next", {"item1[0] hidden", "sound1 started"}},
        {"NEXT", {"count 2", "item3[1] hidden", "item3[2] shown"}},
        {"pre", {"close hidden", "open1 shown", "sound1 started"}},
        {"Pre", {"item1[1] hidden", "sound1 started"}},
        {"PRE", {"count 0", "item3[0] shown", "item3[1] hidden", "open2 button off"}},
        {"done",
         {"close hidden", "item2[0] button off", "item2[1] button off", "item3[0] button off", "item3[1] button off",
          "open shown", "open1 plays bagtruck", "open2 plays bagtruck", "sound1 started"}},
        {"DOne", {"close plays cleaning truck1", "open shown", "open1 button off", "open2 button off"}},
        {"DONE", {"item1[0] hidden"}},
        {"up", {"close button off", "count 2", "open2 hidden", "open3 shown", "sound1 started"}},
        {"Up", {"close plays bag", "sound1 started"}},
        {"down", {"count 0", "open button off", "open1 shown", "open2 hidden", "sound1 started"}},
        {"Down", {"close plays bagdown", "sound1 started"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build();
        // The stepper and the carousel stand at 1; page 1 is the one shown, item1[0] and [1] and
        // item2[1] are shown.
        b->count = 1;
        // Of the three level objects this leaves open2 shown, which is level 1 for "up" and
        // "down"; with open hidden, the rows that show it have a change to report.
        setShown({"open", "open1", "open3"}, false);
        for (std::size_t k = 0; k < 8; ++k) {
            at("item3[" + std::to_string(k) + "]").setActive(k == 1);
            at("item2[" + std::to_string(k) + "]").setActive(k == 1);
        }
        for (std::size_t k = 2; k < 8; ++k) at("item1[" + std::to_string(k) + "]").hide();
        EXPECT_EQ(clickChanges(c.button), sorted(c.want));
    }
}

}  // namespace
}  // namespace buttons1_test
