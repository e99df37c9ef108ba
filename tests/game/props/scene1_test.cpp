/*
 * Presses the buttons of a small JSON scene and checks what the scene1 component does to its
 * pager, tickets, curtain, grid and coffee machine. SetUp builds the scene and runs its first
 * frame at scene time 0; from there press() sends a click without moving time, and until() moves
 * time to let timed calls fall due. Results are read from the engine: which objects are shown,
 * which states an animator was asked to play and how often a sound was started. The component
 * itself is reached directly only for its `count`.
 */
#include "game/props/scene1.h"

#include "platform/platform.h"
#include "tests/game/props/props_fixture.h"

namespace props_test {
namespace {

// The index is the page number that `count` holds while it is within 0 to 3, so the order must
// stay that of the pager: welcome, blue, red, green.
constexpr const char* kPages[] = {"welcome", "blue page", "red page", "green page"};

// The props as the scene data starts them: page 0 shown under the screen, the previous button
// off, the open-curtain and close-grid buttons and the coffee-off button hidden.
constexpr const char* kScene = R"({"objects": [
  {"name": "screen", "children": [
    {"name": "welcome"}, {"name": "blue page", "active": false}, {"name": "red page", "active": false},
    {"name": "green page", "active": false}]},
  {"name": "previous", "components": [{"type": "Button", "enabled": false, "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "atmprivsbtn"}]}}]},
  {"name": "next", "components": [{"type": "Button", "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "atmnxtbtn"}]}}]},
  {"name": "ok", "components": [{"type": "Button", "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "okbtn"}]}}]},
  {"name": "coffee on", "components": [{"type": "Button", "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "OnBtnClick1"}]}}]},
  {"name": "coffee off", "active": false, "components": [{"type": "Button", "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "OnBtnClick2"}]}}]},
  {"name": "close curtain", "components": [{"type": "Button", "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "closecrtnbtn"}]}}]},
  {"name": "open curtain", "active": false, "components": [{"type": "Button", "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "opncrtnbtn"}]}}]},
  {"name": "open grid", "components": [{"type": "Button", "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "chbtn1"}]}}]},
  {"name": "close grid", "active": false, "components": [{"type": "Button", "slots": {"onClick": [
    {"target": "props", "component": "scene1", "method": "chbtn2"}]}}]},
  {"name": "curtain", "components": [{"type": "Animator"}]},
  {"name": "grid", "components": [{"type": "Animator"}]},
  {"name": "coffee machine", "components": [{"type": "ParticleEmitter"}]},
  {"name": "blue slot", "components": [{"type": "Animator"}]},
  {"name": "red slot", "components": [{"type": "Animator"}]},
  {"name": "green slot", "components": [{"type": "Animator"}]},
  {"name": "blue ticket", "active": false}, {"name": "red ticket", "active": false},
  {"name": "green ticket", "active": false},
  {"name": "curtain sound", "components": [{"type": "AudioSource"}]},
  {"name": "atm sound", "components": [{"type": "AudioSource"}]},
  {"name": "coffee sound", "components": [{"type": "AudioSource"}]},
  {"name": "props", "components": [{"type": "scene1", "slots": {
    "closecurtain": {"ref": "curtain"}, "opencurtain": {"ref": "open curtain"}, "grid": {"ref": "grid"},
    "chbutton1": {"ref": "open grid"}, "chbutton2": {"ref": "close grid"},
    "Atmnxtbutton": {"ref": "next"}, "Atmpreviousbutton": {"ref": "previous"},
    "t1": {"ref": "blue page"}, "t2": {"ref": "red page"}, "t3": {"ref": "green page"}, "text": {"ref": "welcome"},
    "blu": {"ref": "blue slot"}, "rd": {"ref": "red slot"}, "gren": {"ref": "green slot"},
    "blueticket": {"ref": "blue ticket"}, "redticket": {"ref": "red ticket"}, "greenticket": {"ref": "green ticket"},
    "btn": {"ref": "coffee off"},
    "curtain": {"ref": "curtain sound", "component": "AudioSource"},
    "atm": {"ref": "atm sound", "component": "AudioSource"},
    "coffee": {"ref": "coffee sound", "component": "AudioSource"},
    "cofe": {"ref": "coffee machine", "component": "ParticleEmitter"}}}]}
]})";

class Scene1Test : public PropsFixture {
protected:
    // Points into the current engine's scene. A rebuild starts a fresh engine, so buildProps has
    // to fetch it again each time.
    game::scene1* props = nullptr;

    void SetUp() override { buildProps(false); }

    void buildProps(bool previousOn) {
        buildText(kScene);
        // Set after the first frame, so this value wins over the one in the scene data. Passing
        // false merely repeats the data; passing true gives the state in which "previous" can be
        // pressed on page 0.
        at("previous").getComponent<engine::Button>()->setEnabled(previousOn);
        props = at("props").getComponent<game::scene1>().raw();
    }

    // The one page shown, or -1 when none or several are.
    int pageShown() {
        // shown() looks at the whole hierarchy, so a hidden screen gives -1 as well. With blue and
        // green both shown, page becomes 1 at p = 1 and the second hit at p = 3 returns -1.
        int page = -1;
        for (int p = 0; p < 4; ++p) {
            if (!shown(kPages[p])) continue;
            if (page != -1) return -1;
            page = p;
        }
        return page;
    }
    // Presses "next" `page` times, so it lands on that page only when started from page 0, as
    // after a fresh build. A refused press ends this helper but not the test that called it.
    void goToPage(int page) {
        for (int p = 0; p < page; ++p) ASSERT_TRUE(press("next"));
    }
};

TEST_F(Scene1Test, FirstFrameAsksForTheScreenMode) {
    const auto& modes = eng->platform().device.screenModeRequests();
    // Exactly one request is expected, so asking again in the same frame would fail too.
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].width, 1280);
    EXPECT_EQ(modes[0].height, 768);
    EXPECT_TRUE(modes[0].fullScreen);
}

TEST_F(Scene1Test, ThePagerStepsOnePageAPressAndSwitchesItsButtonsAtTheEnds) {
    // One press and the state it must leave. `took` is false where the button is switched off and
    // refuses the press.
    struct Row {
        const char* button;
        bool took;
        int page;
        bool previousOn, nextOn;
    };
    // The rows run on one scene, each starting where the last one ended, so their order matters.
    // Three presses reach page 3 and switch "next" off, the fourth is refused and leaves the count
    // at 3. The way back ends the same way at page 0, and the last row shows that "next" still
    // works from there.
    const Row rows[] = {
        {"next", true, 1, true, true},      {"next", true, 2, true, true},       {"next", true, 3, true, false},
        {"next", false, 3, true, false},    {"previous", true, 2, true, true},   {"previous", true, 1, true, true},
        {"previous", true, 0, false, true}, {"previous", false, 0, false, true}, {"next", true, 1, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.button) + " to page " + std::to_string(r.page));
        // The press has to come first, since the checks below read the state it leaves.
        EXPECT_EQ(press(r.button), r.took);
        EXPECT_EQ(props->count, r.page);
        EXPECT_EQ(pageShown(), r.page);
        EXPECT_EQ(buttonOn("previous"), r.previousOn);
        EXPECT_EQ(buttonOn("next"), r.nextOn);
    }
}

// A previous button left on at page 0 takes the count below the pages.
TEST_F(Scene1Test, PreviousOnPageZeroCountsBelowThePagesAndNextNeedsTwoPressesBack) {
    buildProps(true);
    press("previous");
    EXPECT_EQ(props->count, -1);
    EXPECT_EQ(pageShown(), 0);
    // This press only brings the count from -1 back to 0, where the welcome page is already up.
    // The second one takes it to 1 and shows the blue page.
    press("next");
    EXPECT_EQ(props->count, 0);
    EXPECT_EQ(pageShown(), 0);
    press("next");
    EXPECT_EQ(pageShown(), 1);
}

TEST_F(Scene1Test, OkIssuesTheTicketOfThePageShownAndAgainOnASecondPress) {
    // The page to go to and what "ok" must then play and show. Page 0 is the welcome page, which
    // has no ticket.
    struct Row {
        int page;
        const char* slot;  // nullptr: nothing issued
        const char* state;
        const char* ticket;
    };
    const Row rows[] = {{0, nullptr, nullptr, nullptr},
                        {1, "blue slot", "ticket out", "blue ticket"},
                        {2, "red slot", "rdtc", "red ticket"},
                        {3, "green slot", "grtc", "green ticket"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        // A fresh scene per row, so animator histories and sound counts start empty and tickets
        // start hidden.
        buildProps(false);
        goToPage(r.page);
        press("ok");
        // The second press must play the slot's state and the sound again although the ticket is
        // already out.
        press("ok");
        for (const char* colour : {"blue", "red", "green"}) {
            const std::string slot = std::string(colour) + " slot", ticket = std::string(colour) + " ticket";
            // The null test comes first, because comparing a std::string with a null pointer is
            // undefined. On page 0 it makes `issued` false for all three colours.
            const bool issued = r.slot && slot == r.slot;
            EXPECT_EQ(shown(ticket), issued) << ticket;
            // Two presses leave the same state twice in the history of the matching slot and
            // nothing in the other two.
            const std::vector<std::string> states =
                issued ? std::vector<std::string>{r.state, r.state} : std::vector<std::string>{};
            EXPECT_EQ(animator(slot).history(), states) << slot;
        }
        EXPECT_EQ(audio("atm sound").playCount(), r.slot ? 2 : 0);
    }
}

// Each page is tested on its own: two pages shown at once issue two tickets.
TEST_F(Scene1Test, OkTestsEveryPageEvenAfterOneIssued) {
    // Shown behind the pager's back, so `count` is still 0. Two tickets coming out proves that
    // "ok" goes by the pages shown and not by the count.
    at("blue page").show();
    at("green page").show();
    press("ok");
    EXPECT_TRUE(shown("blue ticket"));
    EXPECT_FALSE(shown("red ticket"));
    EXPECT_TRUE(shown("green ticket"));
    // One press, two sounds: each ticket issued starts the sound for itself.
    EXPECT_EQ(audio("atm sound").playCount(), 2);
}

TEST_F(Scene1Test, OkIssuesNothingWhileTheScreenIsHidden) {
    goToPage(2);
    // The red page stays switched on itself but is no longer shown, because its parent is hidden.
    // The "ok" button lies outside the screen object and still takes the press.
    at("screen").hide();
    press("ok");
    EXPECT_FALSE(shown("red ticket"));
    EXPECT_EQ(animator("red slot").playCount(), 0);
    EXPECT_EQ(audio("atm sound").playCount(), 0);
}

TEST_F(Scene1Test, TheCurtainsOpenButtonComesUpOneSecondAfterClosingEvenWhenReopenedMeanwhile) {
    press("close curtain");
    EXPECT_EQ(animator("curtain").lastState(), "close curtain");
    EXPECT_EQ(audio("curtain sound").playCount(), 1);
    // Checked just before and exactly at the second: the call is due once scene time reaches 1,
    // not only after it.
    until(0.99);
    EXPECT_FALSE(shown("open curtain"));
    until(1);
    // An ASSERT, since the later steps press this button and a hidden one takes no press.
    ASSERT_TRUE(shown("open curtain"));

    press("close curtain");  // at 1 s: its open button comes up at 2 s
    until(1.5);
    press("open curtain");
    EXPECT_FALSE(shown("open curtain"));
    // Closing plays "close curtain" and opening plays "close back", both on the same animator.
    EXPECT_EQ(animator("curtain").history(),
              (std::vector<std::string>{"close curtain", "close curtain", "close back"}));
    EXPECT_EQ(audio("curtain sound").playCount(), 3);
    // Opening at 1.5 s hid the button but left the call made at 1 s standing, so the button comes
    // up again at 2 s although the curtain is open.
    until(2);
    EXPECT_TRUE(shown("open curtain"));
}

TEST_F(Scene1Test, TheGridsCloseButtonGoesOneSecondAfterClosingEvenWhenReopenedMeanwhile) {
    press("open grid");
    EXPECT_TRUE(shown("close grid"));
    EXPECT_EQ(animator("grid").lastState(), "grid op");
    press("close grid");
    EXPECT_EQ(animator("grid").lastState(), "grid clos");
    // Closing leaves its own button up for the second that the timed call takes.
    until(0.99);
    EXPECT_TRUE(shown("close grid"));
    until(1);
    EXPECT_FALSE(shown("close grid"));

    // Needed before the second close: the close button was hidden at 1 s and takes no press until
    // opening shows it again.
    press("open grid");
    press("close grid");  // at 1 s: its button goes at 2 s
    until(1.5);
    press("open grid");
    EXPECT_TRUE(shown("close grid"));
    // The call made at 1 s still runs and hides the button half a second after the grid was
    // reopened.
    until(2);
    EXPECT_FALSE(shown("close grid"));
    EXPECT_EQ(animator("grid").history(),
              (std::vector<std::string>{"grid op", "grid clos", "grid op", "grid clos", "grid op"}));
}

TEST_F(Scene1Test, TheCoffeeMachineRunsBetweenOnAndOff) {
    // Must come first, since the "coffee off" button starts hidden and is brought up by this
    // press.
    press("coffee on");
    EXPECT_TRUE(shown("coffee off"));
    EXPECT_TRUE(particles("coffee machine").isPlaying());
    EXPECT_TRUE(audio("coffee sound").isPlaying());
    press("coffee off");
    EXPECT_FALSE(shown("coffee off"));
    EXPECT_FALSE(particles("coffee machine").isPlaying());
    EXPECT_FALSE(audio("coffee sound").isPlaying());
}

}  // namespace
}  // namespace props_test
