// The entries of the first kind with a structure of their own, its timed calls, and its faults.
#include <climits>
#include <string>
#include <vector>

#include "tests/game/props/buttons1_fixture.h"

namespace buttons1_test {
namespace {

// Makes the key under which fillList() stores an entry: item("item2", 3) gives "item2[3]", ready
// for at() and shown().
std::string item(const char* list, std::size_t k) { return std::string(list) + "[" + std::to_string(k) + "]"; }

TEST_F(Buttons1Test, ThePoseSwitchSetsTheFiguresPoseAbsolutelyEveryTime) {
    engine::SceneObject& figure = *at("item1[0]").child(0);
    // clickChanges() reports only differences, so whatever the click should show has to be hidden
    // first, or it would be missing from the result.
    setShown({"open", "open3"}, false);
    EXPECT_EQ(clickChanges("chair btn"), sorted({"close hidden", "open shown", "open3 shown", "sound1 started"}));
    // Repeats are in the order on purpose: a pose added to the last one would stand at -160 after
    // two "chair btn" presses in a row, while a pose that is set stays at -80.
    for (const char* button : {"bed btn", "chair btn", "chair btn", "bed btn", "bed btn", "chair btn"}) {
        SCOPED_TRACE(button);
        press(button);
        bool chair = std::string(button) == "chair btn";
        EXPECT_EQ(figure.localRotation(), chair ? -80.0f : 0.0f);
        EXPECT_EQ(figure.localScale(),
                  (chair ? engine::Vec3{0.626536f, 0.626536f, 0.626536f} : engine::Vec3{0.8f, 0.8f, 0.8f}));
        EXPECT_EQ(figure.localPosition(), (chair ? engine::Vec3{70, 21, 0} : engine::Vec3{0, 0, 0}));
        EXPECT_EQ(shown("close"), !chair);
        EXPECT_EQ(shown("open"), chair);
        EXPECT_EQ(shown("open3"), chair);
    }
}

TEST_F(Buttons1Test, TheTicketButtonShowsTheSecondOfEachPairWhoseFirstIsShownInTheScene) {
    auto& hiddenParent = eng->createObject("hidden parent");
    hiddenParent.hide();
    at("item1[1]").hide();
    at("item1[3]").setParent(&hiddenParent);  // shown itself, but not in the scene
    for (std::size_t k = 0; k < 5; ++k) at(item("item2", k)).hide();
    // Of the five pairs, 1 drops out because its first object is hidden and 3 because that
    // object's parent is hidden, which leaves 0, 2 and 4.
    EXPECT_EQ(clickChanges("Ticket Btn"), sorted({"item2[0] shown", "item2[2] shown", "item2[4] shown"}));
    EXPECT_EQ(clickChanges("Ticket Btn"), Changes{});  // hides nothing, adds nothing
}

// Patterns over item1[0..2], item2[0..2] and the panels open1..open3: + shown, - hidden.
TEST_F(Buttons1Test, ToolSelectShowsTheSecondLookAndPanelOfItsToolAndResetsTheOthers) {
    // Character k of each pattern stands for entry k, and in `panels` for "open" followed by k +
    // 1. For "truck off", "-++" means item1[0] hidden and item1[1] and item1[2] shown.
    struct Case {
        const char* button;
        const char* firstLooks;
        const char* secondLooks;
        const char* panels;
    };
    const Case cases[] = {
        {"truck off", "-++", "+--", "+--"},
        {"paint off", "+-+", "-+-", "-+-"},
        {"clean off", "++-", "--+", "--+"},
    };
    for (const auto& c : cases) {
        // Starting once from all shown and once from all hidden proves that the click sets each of
        // the nine objects, since one left alone would fail in one of the two runs.
        for (bool before : {true, false}) {
            SCOPED_TRACE(std::string(c.button) + (before ? " from all shown" : " from all hidden"));
            build();
            for (std::size_t k = 0; k < 3; ++k) {
                at(item("item1", k)).setActive(before);
                at(item("item2", k)).setActive(before);
            }
            setShown({"open1", "open2", "open3"}, before);
            press(c.button);
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(shown(item("item1", k)), c.firstLooks[k] == '+') << k;
                EXPECT_EQ(shown(item("item2", k)), c.secondLooks[k] == '+') << k;
                EXPECT_EQ(shown("open" + std::to_string(k + 1)), c.panels[k] == '+') << k;
            }
            EXPECT_EQ(sound1().playCount(), 1);
        }
    }
}

TEST_F(Buttons1Test, TruckEntriesWorkThePanelsOfTheLoadsThatAreShown) {
    const Changes fourOff{"item2[0] button off", "item2[1] button off", "item3[0] button off", "item3[1] button off"};
    const Changes fourOn{"item2[0] button on", "item2[1] button on", "item3[0] button on", "item3[1] button on"};
    // The order of the joined list does not matter, because the expected changes are sorted before
    // they are compared.
    auto with = [](Changes a, const Changes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* button;
        bool first, second;  // item1[0] and item1[1] shown
        // Chosen opposite to what the entry sets, so that the switch shows up as a change: on
        // before "done" and "DOne", off before "done (1)", "DOne (1)" and "Up".
        bool buttonsOn;      // the four truck buttons and those of open1 and open2 before the click
        Changes want;
    };
    // The names differ by letter case alone in places: "done" and "DOne" are separate entries with
    // separate effects. The load item1[0] works open1 and open3, and item1[1] works open2. Either
    // load is enough to switch the four truck buttons, and with both shown the switch still
    // appears once, because only the states before and after the click are compared.
    const Case cases[] = {
        {"done", false, false, true, {"close hidden", "open shown", "sound1 started"}},
        {"done", true, false, true,
         with({"close hidden", "open shown", "sound1 started", "open1 plays bagtruck", "open3 hidden"}, fourOff)},
        {"done", false, true, true,
         with({"close hidden", "open shown", "sound1 started", "open2 plays bagtruck"}, fourOff)},
        {"done (1)", false, false, false, {"open hidden", "sound1 started"}},
        {"done (1)", true, false, false,
         with({"open hidden", "sound1 started", "open1 plays bagtruck1", "open3 shown"}, fourOn)},
        {"done (1)", true, true, false,
         with({"open hidden", "sound1 started", "open1 plays bagtruck1", "open3 shown", "open2 plays bagtruck1"},
              fourOn)},
        {"DOne", false, false, true, {"close plays cleaning truck1", "open1 button off", "open2 button off"}},
        {"DOne (1)",
         false,
         false,
         false,
         {"close plays cleaning truck2", "open1 button on", "open2 button on", "open hidden"}},
        {"Up", false, false, false, {"close plays bag", "open1 button on", "sound1 started"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.first ? " first" : "") + (c.second ? " second" : ""));
        build();
        // "done" finds the truck back (open hidden, open3 shown); the others find it out.
        const bool done = std::string(c.button) == "done";
        at("open").setActive(!done);
        at("open3").setActive(done);
        at("item1[0]").setActive(c.first);
        at("item1[1]").setActive(c.second);
        for (const char* s : {"item2[0]", "item2[1]", "item3[0]", "item3[1]", "open1", "open2"})
            at(s).getComponent<Button>()->setEnabled(c.buttonsOn);
        EXPECT_EQ(clickChanges(c.button), sorted(c.want));
    }
}

TEST_F(Buttons1Test, HandleShowsTheFlightAndTenSecondsLaterItsEnd) {
    setShown({"open1", "open2", "open3", "item1[1]"}, false);
    // Switched off beforehand so that the delayed call's switching it on can be seen at the end.
    at("item1[0]").getComponent<engine::BoxCollider>()->setEnabled(false);
    EXPECT_EQ(clickChanges("handle"),
              sorted({"item1[2] animator on", "open hidden", "open1 shown", "open2 shown", "timed call"}));
    // 9.75 and 0.25 are exact in binary, so the two ticks reach ten seconds without rounding, and
    // the first stops just short of the call.
    eng->tick(9.75);
    EXPECT_TRUE(shown("open2"));
    State before = state();
    eng->tick(0.25);
    // The call that has now run leaves no line here: changes() reports timed calls only when their
    // number grows.
    EXPECT_EQ(changes(before, state()),
              sorted({"item1[0] box collider on", "item1[1] shown", "open2 hidden", "open3 shown"}));
}

TEST_F(Buttons1Test, HandleClickedTwiceWithinTheDelayRunsItsCallTwice) {
    press("handle");
    eng->tick(4);
    press("handle");  // shows open2 again
    // The clicks came at 0 and 4, so their calls are due at 10 and 14. This tick reaches 10 and
    // runs the first one.
    eng->tick(6);
    EXPECT_FALSE(shown("open2"));
    // Shown by hand so that the second call, at 14, has something visible to undo.
    at("open2").show();
    eng->tick(3.75);
    EXPECT_TRUE(shown("open2"));
    eng->tick(0.25);
    EXPECT_FALSE(shown("open2"));  // the second call repeats the same settings
    EXPECT_EQ(eng->pendingTimedCalls(), 0u);
}

TEST_F(Buttons1Test, OffHandleLocksThePanelsButtonForSixSecondsFromItsFirstClick) {
    setShown({"close", "open2"}, false);
    EXPECT_EQ(clickChanges("off handle"),
              sorted({"close animator on", "close shown", "open animator on", "open1 hidden", "open2 shown",
                      "open3 button off", "sound1 started", "timed call"}));
    eng->tick(4);
    press("off handle");
    // Now at 5.75 s. The second click, at 4, has not put off the call of the first one, which is
    // still due at 6.
    eng->tick(1.75);
    EXPECT_FALSE(buttonOn("open3"));
    State before = state();
    eng->tick(0.25);  // six seconds after the first click, two after the second
    EXPECT_EQ(changes(before, state()), sorted({"close hidden", "open3 button on"}));
    // Switched off by hand so that the second call, due at 4 + 6 = 10, can be seen switching it on
    // again.
    at("open3").getComponent<Button>()->setEnabled(false);
    eng->tick(4);
    EXPECT_TRUE(buttonOn("open3"));
    EXPECT_FALSE(shown("close"));
}

TEST_F(Buttons1Test, TheScreenSwitchHidesItsPanelForSixSecondsAndAlternatesItsStates) {
    EXPECT_EQ(clickChanges("screen btn"), sorted({"count 1", "open1 plays uper tv1", "open2 hidden", "timed call"}));
    eng->tick(3);
    // There is no "open2 hidden" this time because the first click has already hidden it. The
    // counter goes from 1 back to 0, and that picks the other state.
    EXPECT_EQ(clickChanges("screen btn"), sorted({"count 0", "open1 plays uper tv2", "timed call"}));
    eng->tick(2.75);
    EXPECT_FALSE(shown("open2"));
    eng->tick(0.25);
    EXPECT_TRUE(shown("open2"));  // six seconds after the first click
    // Hidden by hand at 6 s, so that the call of the second click, due at 3 + 6 = 9, has a visible
    // effect.
    at("open2").hide();
    eng->tick(3);
    EXPECT_TRUE(shown("open2"));  // and the second call shows it once more
    // The third click takes the counter from 0 to 1 again, so the states go round in a cycle of
    // two.
    press("screen btn");
    EXPECT_EQ(animator("open1").lastState(), "uper tv1");
}

TEST_F(Buttons1Test, TheCarouselPagesThroughEightPagesAndItsButtonsGuardTheEnds) {
    // Leaves page 0 as the only one shown, to match a counter that starts at 0.
    for (std::size_t k = 1; k < 8; ++k) at(item("item3", k)).hide();
    at("open2").getComponent<Button>()->setEnabled(false);  // "PRE" off on page 0
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        Changes want{"count " + std::to_string(page), item("item3", page - 1) + " hidden",
                     item("item3", page) + " shown"};
        if (page == 1) want.push_back("open2 button on");
        if (page == 7) want.push_back("open1 button off");
        // press() clicks a button object the fixture makes under that name, not the one in slot
        // open1 or open2, so switching those off never blocks the clicks of this test.
        EXPECT_EQ(clickChanges("NEXT"), sorted(want));
    }
    // The walk back starts at page 7, so its first step hides item3[7], shows item3[6] and
    // switches open1 back on.
    for (int page = 6; page >= 0; --page) {
        SCOPED_TRACE(page);
        Changes want{"count " + std::to_string(page), item("item3", page + 1) + " hidden",
                     item("item3", page) + " shown"};
        if (page == 6) want.push_back("open1 button on");
        if (page == 0) want.push_back("open2 button off");
        EXPECT_EQ(clickChanges("PRE"), sorted(want));
    }
}

TEST_F(Buttons1Test, TheCarouselBeyondItsEndsMovesOnlyTheCounter) {
    for (std::size_t k = 1; k < 8; ++k) at(item("item3", k)).hide();
    // Going below page 0 hides nothing, so page 0 is still shown when "NEXT" brings the counter
    // back to 0, and the step to 1 then works as usual. No "open2 button on" appears there because
    // this test left that button on.
    EXPECT_EQ(clickChanges("PRE"), sorted({"count -1"}));
    EXPECT_EQ(clickChanges("NEXT"), sorted({"count 0"}));
    EXPECT_EQ(clickChanges("NEXT"), sorted({
                                        "count 1",
                                        "item3[0] hidden",
                                        "item3[1] shown",
                                    }));
    // Only the counter is moved here; item3[1] is still the page shown and item3[7] is hidden.
    // Coming back from 8 to 7 therefore also proves that the step does not show page 7, since that
    // would be reported.
    b->count = 7;
    EXPECT_EQ(clickChanges("NEXT"), sorted({"count 8"}));
    EXPECT_EQ(clickChanges("PRE"), sorted({"count 7"}));
}

TEST_F(Buttons1Test, DonePicksTheLooksOfTheShownPageAndTheHighestShownPageWins) {
    for (std::size_t k = 0; k < 8; ++k) at(item("item3", k)).hide();
    // With no page shown there is no look to pick, and the click leaves everything as it was.
    EXPECT_EQ(clickChanges("DONE"), Changes{});
    at("item3[2]").show();
    at("item3[5]").show();
    press("DONE");
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(shown(item("item1", k)), k == 5) << k;
        // Page 2 is shown as well, but its looks at index 2 end up hidden, since page 5 is the
        // higher one.
        EXPECT_EQ(shown(item("item2", k)), k == 5) << k;
    }
    EXPECT_TRUE(shown("item1[8]"));  // beyond the eight looks
    // The choice came from the pages that are shown, not from the counter, which stayed at 0
    // throughout.
    EXPECT_EQ(b->count, 0);
}

TEST_F(Buttons1Test, LayerSwitchesOnTheAnimatorsOfTheItemsShownInTheSceneOnly) {
    auto& hiddenParent = eng->createObject("hidden parent");
    hiddenParent.hide();
    for (std::size_t k = 0; k < 18; ++k)
        if (k != 2 && k != 17) at(item("item1", k)).hide();
    at("item1[17]").setParent(&hiddenParent);
    at("item1[4]").getComponent<Animator>()->setEnabled(true);  // hidden and on: stays on
    EXPECT_EQ(clickChanges("layer"), sorted({"item1[2] animator on"}));
    EXPECT_TRUE(animatorOn("item1[4]"));
}

TEST_F(Buttons1Test, AMissingListEntryOrComponentEndsTheClickWithOneFaultAndTheNextClickWorks) {
    struct Case {
        const char* button;
        // The lengths given to the three lists. Each case makes one of them too short for its
        // button, so the click runs into a missing entry partway.
        std::size_t items1, items2, items3;
        Changes before;  // the steps done before the fault
    };
    // The steps before the fault are not undone. In the "DONE" case every page is shown and the
    // work starts with page 0: item1[1] to item1[7] are hidden, then item2[1] and item2[2], and
    // the missing item2[3] ends the click before any higher page has its turn.
    const Case cases[] = {
        {"Next", 1, 8, 8, {"item1[0] hidden"}},
        {"layer", 5, 8, 8, {}},  // switches on items 0 to 4 (shown, their animators already on below)
        {"DONE",
         18,
         3,
         8,
         {"item1[1] hidden", "item1[2] hidden", "item1[3] hidden", "item1[4] hidden", "item1[5] hidden",
          "item1[6] hidden", "item1[7] hidden", "item2[1] hidden", "item2[2] hidden"}},
        {"NEXT", 18, 8, 1, {"count 1", "item3[0] hidden"}},
        {"done", 0, 8, 8, {"close hidden", "open shown", "sound1 started"}},
        {"chair btn", 0, 8, 8, {"close hidden", "open shown", "sound1 started"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build(c.items1, c.items2, c.items3);
        // "done" and "chair btn" show this object before they reach the missing item1[0], and it
        // has to be hidden for that step to be seen.
        at("open").hide();
        for (std::size_t k = 0; k < c.items1; ++k) at(item("item1", k)).getComponent<Animator>()->setEnabled(true);
        EXPECT_EQ(clickChanges(c.button), sorted(c.before));
        EXPECT_EQ(errors(), 1u);
        // A click on an entry that needs none of the short lists shows that the fault ended one
        // click and not the component.
        EXPECT_EQ(clickChanges("guitar"), sorted({"sound1 started"}));
    }
}

TEST_F(Buttons1Test, AnAnimatorMissingOnCloseEndsTheClickBeforeItsLaterEntries) {
    engine::SceneObject& bare = eng->createObject("bare");
    set("close", bare.shared_from_this());
    press("clock");
    EXPECT_EQ(errors(), 1u);
    // The fault on the missing animator comes before the entry's sound, so the sound never starts.
    EXPECT_EQ(sound1().playCount(), 0);
}

TEST_F(Buttons1Test, AClickWithNothingSelectedMatchesNoEntry) {
    State before = state();
    // Calls the handler directly instead of through a button, so there is no pressed object whose
    // name could match an entry.
    eng->callMethod(*b, "OnBtnClick", "click");
    EXPECT_EQ(changes(before, state()), Changes{});
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Buttons1Test, CountersAtTheEndsOfTheIntRangeWrapRound) {
    b->count = INT_MAX;
    // "laptop" and "PRE" work on the same counter: the first adds one to INT_MAX and lands on
    // INT_MIN, the second takes one away and comes back to INT_MAX.
    press("laptop");
    EXPECT_EQ(b->count, INT_MIN);
    press("PRE");
    EXPECT_EQ(b->count, INT_MAX);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace buttons1_test
