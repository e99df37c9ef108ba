/*
 * Clicks the named buttons of a Buttons prop and checks which objects, animators, button states,
 * sounds and counter values change, along with opened pages and calls that come due later. build()
 * makes a new scene, which also resets the counter shared by the steppers, cycles and swing.
 * Within one scene the clicks build on each other, so their order in a test matters. Delayed and
 * held actions are followed by moving engine time with tick().
 */
#include <climits>
#include <string>
#include <vector>

#include "game/props/buttons.h"
#include "platform/platform.h"
#include "tests/game/props/button_props_fixture.h"

namespace buttons_test {
namespace {

using button_props::Button;
using Changes = std::vector<std::string>;

std::string item(const char* list, std::size_t k) { return std::string(list) + "[" + std::to_string(k) + "]"; }

class ButtonsTest : public button_props::PropFixture {
protected:
    game::Buttons* b = nullptr;
    engine::ParticleEmitter* water = nullptr;

    void SetUp() override { build(); }

    // The defaults fill ten outfits and eighteen items; shorter lists are for the cases that run
    // past an end. Each call replaces b and water, so a pointer kept from before it belongs to the
    // earlier scene.
    void build(std::size_t dresses = 10, std::size_t items = 18) {
        b = &startWith<game::Buttons>();
        fillList("dress", dresses);
        for (const char* s :
             {"next", "previous", "curtain1", "curtain2", "btn1", "btn2", "btn3", "close", "open", "open1"})
            fill(s);
        fillList("item1", items);
        addSound("curtain");
        addSound("click");
        water = &eng->createObject("water").addComponent<engine::ParticleEmitter>();
        set("water1", std::static_pointer_cast<engine::Component>(water->shared_from_this()));
    }
    // Shows exactly the one of these slots.
    void showOnly(std::initializer_list<const char*> slots, const std::string& one) {
        for (const char* s : slots) at(s).setActive(s == one);
    }
};

TEST_F(ButtonsTest, CurtainButtonsPlayTheirStatesAndShowOrHideTheirButton) {
    struct Case {
        const char* button;
        Changes want;
    };
    const Case cases[] = {
        {"curtain1", {"curtain1 plays curtain", "btn1 shown", "curtain started"}},
        {"Button1", {"curtain1 plays curtain1", "btn1 hidden", "curtain started"}},
        {"curtain2", {"curtain2 plays curtain2", "btn2 shown", "curtain started"}},
        {"Button2", {"curtain2 plays curtain3", "btn2 hidden"}},  // in silence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build();
        // rfind with position 0 asks whether the name starts with "curtain". Those rows show a
        // button and the "Button" rows hide one, so both buttons start in the opposite state and a
        // change to the wrong one would show up too.
        bool shows = std::string(c.button).rfind("curtain", 0) == 0;
        setShown({"btn1", "btn2"}, !shows);
        EXPECT_EQ(clickChanges(c.button), sorted(c.want));
    }
}

TEST_F(ButtonsTest, CloseAndOpenSwapNextAndPrevious) {
    at("previous").hide();
    EXPECT_EQ(clickChanges("close"), sorted({"next hidden", "previous shown", "click started"}));
    EXPECT_EQ(clickChanges("open"), sorted({"next shown", "previous hidden", "click started"}));
}

TEST_F(ButtonsTest, CyclesShowOneObjectPerClickAndStartAgainAfterTheLast) {
    struct Case {
        const char* button;
        std::vector<const char*> order;
    };
    const Case cases[] = {
        {"Number Btns", {"close", "open", "open1"}},
        {"board", {"close", "open", "open1", "btn1", "btn2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build();
        for (const char* s : c.order) at(s).hide();
        // Runs one click more than there are objects to see the wrap: with three, the clicks give
        // objects 0, 1, 2, 0 and counts 1, 2, 0, 1.
        for (std::size_t click = 0; click <= c.order.size(); ++click) {
            const char* one = c.order[click % c.order.size()];
            press(c.button);
            for (const char* s : c.order) EXPECT_EQ(shown(s), s == std::string(one)) << click << " " << s;
            EXPECT_EQ(b->count, static_cast<int>((click + 1) % c.order.size())) << click;
            EXPECT_EQ(sounds.at("click")->playCount(), static_cast<int>(click + 1));
        }
        EXPECT_TRUE(shown("btn3"));
    }
}

TEST_F(ButtonsTest, OnAndOffLockTheirButtonWhileThePlaneFliesForNineSeconds) {
    struct Case {
        const char* button;
        const char* locked;
        const char* plane;
        const char* state;
    };
    const Case cases[] = {{"on", "next", "curtain1", "plane1"}, {"off", "previous", "curtain2", "plane3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build();
        const std::string locked = c.locked;
        EXPECT_EQ(clickChanges(c.button),
                  sorted({locked + " button off", std::string(c.plane) + " plays " + c.state, "timed call"}));
        // The first call is due at 9. The second click, at 4, adds another due at 13 and does not
        // put off the first: the button is still off at 8.75 and on at 9. These steps are exact in
        // binary, so the sums meet the limit without rounding.
        eng->tick(4);
        press(c.button);
        eng->tick(4.75);
        EXPECT_FALSE(buttonOn(locked));
        eng->tick(0.25);  // nine seconds after the first click, whatever came in between
        EXPECT_TRUE(buttonOn(locked));
        // Switched off by hand, otherwise the call due at 13 would find the button on already and
        // leave no trace.
        at(locked).getComponent<Button>()->setEnabled(false);
        eng->tick(4);
        EXPECT_TRUE(buttonOn(locked));  // the second call
    }
}

TEST_F(ButtonsTest, StoreLinksOpenTheDetailsPagesOfTheOtherApps) {
    struct Case {
        const char* button;
        const char* url;
    };
    const Case cases[] = {
        {"ad1", "https://play.google.com/store/apps/details?id=com.Belvair.Kestrin.Tessaly"},
        {"ad2", "https://play.google.com/store/apps/details?id=com.Saffrel.Dunmere.free"},
        {"ad3", "https://play.google.com/store/apps/details?id=com.Quorbis.Marrow.freegame"},
        {"ad4", "https://play.google.com/store/apps/details?id=com.Tundrak.Harrowgate.free"},
        {"ad5", "https://play.google.com/store/apps/details?id=com.Gorvash.Lindqvar"},
        {"ad6", "https://play.google.com/store/apps/details?id=com.Crenshell.Amberlyn.free"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build();
        EXPECT_EQ(clickChanges(c.button), Changes{});  // no sound, no counter
        EXPECT_EQ(eng->platform().device.openedUrls(), std::vector<std::string>{c.url});
    }
}

TEST_F(ButtonsTest, ThePageStepperChangesItsButtonsOnlyOnArrivingAtAnEnd) {
    showOnly({"btn1", "btn2", "btn3"}, "btn1");
    // The state that belongs to page 0. Page 1 changes neither button: "previous" stays off until
    // page 2 is reached, and on the way back "next" stays off until page 0.
    at("previous").getComponent<Button>()->setEnabled(false);
    EXPECT_EQ(clickChanges("nex"), sorted({"count 1", "btn1 hidden", "btn2 shown"}));
    EXPECT_EQ(clickChanges("nex"),
              sorted({"count 2", "btn2 hidden", "btn3 shown", "next button off", "previous button on"}));
    EXPECT_EQ(clickChanges("pre"), sorted({"count 1", "btn3 hidden", "btn2 shown"}));
    EXPECT_EQ(clickChanges("pre"),
              sorted({"count 0", "btn2 hidden", "btn1 shown", "next button on", "previous button off"}));
    b->count = 2;
    EXPECT_EQ(clickChanges("nex"), sorted({"count 3"}));  // no step beyond page 2
}

TEST_F(ButtonsTest, PickersShowOneItemOfTheirRange) {
    struct Case {
        const char* button;
        // The field of is how many items from the front the picker covers. "puzzle1", index 1 of
        // 4, shows item 1, hides 0, 2 and 3, and leaves 4 to 17 shown as they were. "puzzle4"
        // picks index 0, not 3.
        std::size_t index, of;
        int sounds;
    };
    // clang-format off
    const Case cases[] = {
        {"one",     0, 10, 0},
        {"two",     1, 10, 0},
        {"three",   2, 10, 0},
        {"four",    3, 10, 0},
        {"five",    4, 10, 0},
        {"six",     5, 10, 0},
        {"seven",   6, 10, 0},
        {"eight",   7, 10, 0},
        {"nine",    8, 10, 0},
        {"ten",     9, 10, 0},
        {"puzzle1", 1,  4, 1},
        {"puzzle2", 2,  4, 1},
        {"puzzle3", 3,  4, 1},
        {"puzzle4", 0,  4, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build();
        press(c.button);
        for (std::size_t k = 0; k < 18; ++k) EXPECT_EQ(shown(item("item1", k)), k == c.index || k >= c.of) << k;
        EXPECT_EQ(sounds.at("click")->playCount(), c.sounds);
    }
}

TEST_F(ButtonsTest, TheOutfitCarouselGoesToTheLastOutfitAndBack) {
    for (std::size_t k = 1; k < 10; ++k) at(item("dress", k)).hide();
    at("previous").getComponent<Button>()->setEnabled(false);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        Changes want{"count " + std::to_string(k), item("dress", k - 1) + " hidden", item("dress", k) + " shown",
                     "click started"};
        // Button changes appear when an end is left or reached: previous comes on at outfit 1 and
        // next goes off at outfit 9, the last of ten. The way back mirrors this at 8 and 0.
        if (k == 1) want.push_back("previous button on");
        if (k == 9) want.push_back("next button off");
        EXPECT_EQ(clickChanges("next"), sorted(want));
    }
    for (int k = 8; k >= 0; --k) {
        SCOPED_TRACE(k);
        Changes want{"count " + std::to_string(k), item("dress", k + 1) + " hidden", item("dress", k) + " shown",
                     "click started"};
        if (k == 8) want.push_back("next button on");
        if (k == 0) want.push_back("previous button off");
        EXPECT_EQ(clickChanges("previous"), sorted(want));
    }
}

TEST_F(ButtonsTest, TheOutfitCarouselBelowTheFirstOutfitMovesOnlyTheCounter) {
    for (std::size_t k = 1; k < 10; ++k) at(item("dress", k)).hide();
    // The counter goes to -1 with outfit 0 still shown. The next click brings it to 0 without a
    // step, and the one after that moves to outfit 1; "previous button on" is absent because the
    // button was on all along.
    EXPECT_EQ(clickChanges("previous"), sorted({"count -1"}));
    EXPECT_EQ(clickChanges("next"), sorted({"count 0"}));
    EXPECT_EQ(clickChanges("next"), sorted({"count 1", "dress[0] hidden", "dress[1] shown", "click started"}));
}

TEST_F(ButtonsTest, CounterEntriesShareOneCounter) {
    press("swing");
    // The swing has taken the counter to 1, so the board starts at its second step and shows open.
    // That object was already shown, hence no entry for it.
    EXPECT_EQ(clickChanges("board"), sorted({"count 2", "close hidden", "open1 hidden", "btn1 hidden", "btn2 hidden",
                                             "click started"}));  // the board's second step
}

TEST_F(ButtonsTest, LayerSwitchesOnTheAnimatorsOfTheItemsShownInTheSceneOnly) {
    auto& hiddenParent = eng->createObject("hidden parent");
    hiddenParent.hide();
    for (std::size_t k = 0; k < 18; ++k)
        if (k % 4 != 0) at(item("item1", k)).hide();
    // Item 8 is shown itself but hidden through its parent, so it is passed over.
    at("item1[8]").setParent(&hiddenParent);
    // Item 5 is hidden with its animator on; it has to stay that way, since hidden items are
    // skipped and not switched off.
    at("item1[5]").getComponent<button_props::Animator>()->setEnabled(true);
    EXPECT_EQ(clickChanges("layer"), sorted({"item1[0] animator on", "item1[4] animator on", "item1[12] animator on",
                                             "item1[16] animator on"}));
    EXPECT_TRUE(animatorOn("item1[5]"));
}

TEST_F(ButtonsTest, TheSecondSwingStopsTheSwingUprightWhateverItsPose) {
    at("open").hide();
    EXPECT_EQ(clickChanges("swing"), sorted({"close animator on", "open shown", "count 1"}));
    // Stands for a pose caught in mid-swing. Rotation is not part of the listed changes, so the
    // return to 0 is checked on its own.
    at("close").setLocalRotation(23);
    EXPECT_EQ(clickChanges("swing"), sorted({"close animator off", "open hidden", "count 0"}));
    EXPECT_EQ(at("close").localRotation(), 0.0f);
}

TEST_F(ButtonsTest, HoldingTheWaterPropRunsWaterSoundAndAnimationUntilItIsReleased) {
    engine::SceneObject& tap = eng->createObject("tap");
    tap.rect = engine::Rect{100, 100, 50, 50};
    auto target = engine::Ref<engine::Component>(component->shared_from_this());
    Button& button = tap.addComponent<Button>();
    // Press and release are bound to two methods by name, so the hold goes through the button's
    // own events and not through OnBtnClick.
    button.onPress.push_back({target, "OnBtnDown1"});
    button.onRelease.push_back({target, "OnBtnup1"});
    button_props::AudioSource& click = *sounds.at("click");

    eng->pointerDown({125, 125});
    eng->tick(0);
    EXPECT_TRUE(animatorOn("close"));
    EXPECT_TRUE(water->isPlaying());
    EXPECT_TRUE(click.isPlaying());
    eng->tick(1);  // held
    EXPECT_TRUE(water->isPlaying());
    eng->pointerUp();
    eng->tick(0);
    EXPECT_FALSE(animatorOn("close"));
    EXPECT_FALSE(water->isPlaying());
    EXPECT_FALSE(click.isPlaying());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ButtonsTest, NamesOfNoEntryChangeNothing) {
    for (const char* name : {"Next", "nexT", "Previous", "Board", "curtain", "Button3", "ad7", "puzzle5", "eleven", ""})
        EXPECT_EQ(clickChanges(name), Changes{}) << name;
    EXPECT_TRUE(eng->platform().device.openedUrls().empty());
}

TEST_F(ButtonsTest, ShortListsAndMissingComponentsEndTheClickWithOneFault) {
    struct Case {
        const char* button;
        std::size_t dresses, items;
        Changes before;  // the steps done before the fault
    };
    // clang-format off
    const Case cases[] = {
        {"ten",     10, 9,  {"item1[0] hidden", "item1[1] hidden", "item1[2] hidden", "item1[3] hidden",
                             "item1[4] hidden", "item1[5] hidden", "item1[6] hidden", "item1[7] hidden",
                             "item1[8] hidden"}},
        {"puzzle2", 10, 2,  {"item1[0] hidden", "item1[1] hidden"}},
        {"next",    1,  18, {"count 1", "dress[0] hidden"}},
        {"layer",   10, 3,  {"item1[0] animator on", "item1[1] animator on", "item1[2] animator on"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        build(c.dresses, c.items);
        // A fault ends the click without undoing anything: "puzzle2" with two items hides 0 and 1
        // and then fails on item 2, which is not there.
        EXPECT_EQ(clickChanges(c.button), sorted(c.before));
        EXPECT_EQ(errors(), 1u);
    }
    build();
    set("close", eng->createObject("no animator").shared_from_this());
    // The counter is raised before the missing animator stops the click, so it stays at 1 although
    // the swing did not start.
    EXPECT_EQ(clickChanges("swing"), sorted({"count 1"}));
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(clickChanges("open"), sorted({"previous hidden", "click started"}));  // the next click works
}

TEST_F(ButtonsTest, AClickWithNothingSelectedMatchesNoEntry) {
    // The method is called directly because a press would select a button; the state is therefore
    // compared by hand.
    State before = state();
    eng->callMethod(*b, "OnBtnClick", "click");
    EXPECT_EQ(changes(before, state()), Changes{});
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ButtonsTest, CountersAtTheEndsOfTheIntRangeWrapRound) {
    // Signed overflow is undefined in C++, so the counting code must wrap by other means than a
    // plain int increment. "nex" and "previous" belong to different steppers but move the same
    // field, one over the end and the other back.
    b->count = INT_MAX;
    press("nex");
    EXPECT_EQ(b->count, INT_MIN);
    press("previous");
    EXPECT_EQ(b->count, INT_MAX);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace buttons_test
