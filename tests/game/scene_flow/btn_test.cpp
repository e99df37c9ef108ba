// The hub's buttons: 24 entries dispatched on the pressed button's name.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "game/scene_flow/btn.h"
#include "game/scene_flow/static_variable.h"
#include "platform/platform.h"
#include "tests/game/props/props_fixture.h"

namespace btn_test {
namespace {

using game::StaticVariable;
using props_test::button;
using props_test::json;
using props_test::object;

// The names of the hub's buttons, and near misses that must do nothing.
const std::vector<std::string> kEntries = {
    "Rate",   "More",  "Cafe",      "Control Room", "First Floor", "Ground Floor", "Park",      "Plane Inside",
    "Room1",  "Room2", "Selection", "Play",         "Toy Room",    "Button1",      "close1",    "open1",
    "close2", "open2", "Button2",   "close",        "open",        "btn",          "Buttoncar", "Button"};
// Each one differs from a real entry only in case or in a space, such as "Button 1" for "Button1".
// They are built as buttons on the same handler, so a press does reach it.
const std::vector<std::string> kNearMisses = {"rate",  "RATE", "Cafe ",  "selection", "play",  "Button 1",
                                              "Close", "BTN",  "button", "Toy room",  "Room 1"};

// Holds the hub scene and short readers for its state. The scene is rebuilt for each case, since
// presses leave doors, notes, counts and opened pages behind.
class BtnTest : public props_test::PropsFixture {
protected:
    // Belongs to the scene built last; buildHub fetches it again after each rebuild.
    game::BTN* btn = nullptr;

    // The hub: every entry and near miss is a button of its own name bound to the one BTN; the prop
    // objects are those buttons where the entry names its own slot. `btn` names a look, so both car
    // buttons stay pressable.
    void buildHub(int count = 0, int notes = 8, bool withAds = false) {
        // The notes become the `dollar` list in order, so list index k - 1 is "note" k. They start
        // hidden, and a `notes` below 8 makes a list shorter than a full visit needs.
        json dollar = json::array();
        std::vector<json> objects;
        for (int k = 1; k <= notes; ++k) {
            dollar.push_back(props_test::ref("note" + std::to_string(k)));
            objects.push_back(object("note" + std::to_string(k), {}, false));
        }
        // The slot names are the component's own. "open1", "open2", "close1" and "close2" refer to
        // buttons built further down, so an entry hides or shows the very button that was pressed.
        json slots = {{"door1", props_test::ref("door1")},
                      {"door2", props_test::ref("door2")},
                      {"open1", props_test::ref("open1")},
                      {"open2", props_test::ref("open2")},
                      {"close1", props_test::ref("close1")},
                      {"close2", props_test::ref("close2")},
                      {"car", props_test::ref("car")},
                      {"btn", props_test::ref("car look")},
                      {"dollar", dollar},
                      {"count", count},
                      {"atm", props_test::ref("atm", "AudioSource")},
                      {"sound", props_test::ref("car sound", "AudioSource")}};
        // The outer braces are the component list, the next ones the single JSON object in it.
        objects.push_back(object("hub", {{{"type", "BTN"}, {"slots", slots}}}));
        objects.push_back(object("door1", {props_test::component("Image")}));
        objects.push_back(object("door2", {}, false));
        objects.push_back(object("car", {props_test::component("Animator")}));
        objects.push_back(object("car look", {}, false));
        objects.push_back(object("atm", {props_test::component("AudioSource")}));
        objects.push_back(object("car sound", {props_test::component("AudioSource")}));
        for (const auto& names : {kEntries, kNearMisses})
            for (const auto& name : names) {
                // The open buttons start hidden and their close partners shown. An open button can
                // therefore be pressed only after its partner has brought it up.
                const bool startsHidden = name == "open1" || name == "open2";
                objects.push_back(object(name, {button("hub", "BTN", "OnBtnClick")}, !startsHidden));
            }
        if (withAds) objects.push_back(object("AdManager", {props_test::component("AdManager")}));
        build(objects);
        btn = at("hub").getComponent<game::BTN>().raw();
    }

    // Looks for all eight notes whatever length the list was built with, and passes over those
    // that do not exist. The numbers come out in rising order, so tests can compare whole vectors.
    std::vector<int> shownNotes() {
        std::vector<int> out;
        for (int k = 1; k <= 8; ++k)
            if (auto n = eng->find("note" + std::to_string(k), false); !n.empty() && n->activeSelf()) out.push_back(k);
        return out;
    }
    const std::vector<std::string>& urls() { return eng->platform().device.openedUrls(); }
    // The picture's switch is separate from the object's: door1 can be active with its picture
    // off, which is why tests check both.
    bool doorImageOn() { return at("door1").getComponent<engine::Image>()->enabled(); }
};

TEST_F(BtnTest, AsksForTheScreenModeAtItsFirstFrame) {
    buildHub();
    // Compares the whole list, so a second request would fail as well.
    EXPECT_EQ(eng->platform().device.screenModeRequests(), (std::vector<platform::ScreenMode>{{1280, 768, true}}));
}

// Each entry that leaves loads its place once the handler has returned, so the place's arrival
// placement already sees whether the name was cleared.
TEST_F(BtnTest, PlaceEntriesLoadTheirSceneAndOnlyFourClearTheTravellingFigure) {
    struct Case {
        const char* button;
        const char* scene;  // empty: none loaded
        bool clears;
        const char* url;  // empty: none opened
    };
    // clang-format off
    const Case cases[] = {
        {"Rate",         "",             false, "https://play.google.com/store/apps/details?id=com.Vornelle.Quillon.Brae"},
        {"More",         "",             false, "https://play.google.com/store/apps/dev?id=7348290016654723901"},
        {"Cafe",         "Cafe",         false, ""},
        {"Control Room", "Control Room", false, ""},
        {"First Floor",  "First Floor",  true,  ""},
        {"Ground Floor", "Ground Floor", true,  ""},
        {"Park",         "Park",         false, ""},
        {"Plane Inside", "Plane Inside", false, ""},
        {"Room1",        "Room1",        false, ""},
        {"Room2",        "Room2",        false, ""},
        {"Selection",    "Selection",    true,  ""},
        {"Play",         "Selection",    true,  ""},
        {"Toy Room",     "Toy Room",     false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        buildHub();
        ASSERT_TRUE(usePack(std::string(AIRPORT_TEST_DIR) + "/game/scene_flow/hub_pack"));
        StaticVariable::characterName.set("c3", *eng);
        ASSERT_TRUE(press(c.button));
        EXPECT_EQ(eng->sceneName(), c.scene);
        EXPECT_EQ(StaticVariable::characterName.get(), c.clears ? std::nullopt : std::optional<std::string>("c3"));
        if (*c.scene) {
            eng->tick(0);  // the place's first frame: its arrival placement
            EXPECT_EQ(at("c3").parent() == &at("arrival"), !c.clears);
        }
        EXPECT_EQ(urls(), *c.url ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

// The place table above runs without an ad service: "Selection" skips its request without a fault.
TEST_F(BtnTest, OnlySelectionAsksTheAdServiceForAnInterstitialAfterTheLoadAndTheClearing) {
    struct Case {
        const char* button;
        double after;      // seconds after the ad service started
        const char* line;  // empty: no interstitial line at all
    };
    const Case cases[] = {
        {"Selection", 2, "Showing interstitial ad."},
        {"Selection", 0, "Interstitial ad is not ready yet."},
        {"Play", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(c.after));
        buildHub(0, 8, true);
        ASSERT_TRUE(usePack(std::string(AIRPORT_TEST_DIR) + "/game/scene_flow/hub_pack"));
        eng->run(c.after);
        StaticVariable::characterName.set("c3", *eng);
        std::size_t before = eng->log().entries().size();
        ASSERT_TRUE(press(c.button));
        EXPECT_EQ(eng->sceneName(), "Selection");
        EXPECT_EQ(StaticVariable::characterName.get(), std::nullopt);
        std::vector<std::string> said;
        for (std::size_t i = before; i < eng->log().entries().size(); ++i)
            if (eng->log().entries()[i].text.find("nterstitial") != std::string::npos)
                said.push_back(eng->log().entries()[i].text);
        EXPECT_EQ(said, *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

TEST_F(BtnTest, PropEntriesSwitchTheDoorsAndPairs) {
    // Presses made in order on a fresh hub, then the expected state of both doors and both button
    // pairs. The row without presses pins down the starting state.
    struct Case {
        std::vector<std::string> presses;
        bool door1, door1Image, door2, close1, open1, close2, open2;
    };
    // clang-format off
    const Case cases[] = {
        {{},                    true,  true,  false, true,  false, true,  false},
        {{"Button1"},           false, true,  true,  true,  false, true,  false},
        {{"Button1", "Button2"}, true, true,  false, true,  false, true,  false},
        {{"close1"},            true,  true,  false, false, true,  true,  false},
        {{"close1", "open1"},   true,  true,  false, true,  false, true,  false},
        {{"close2"},            true,  true,  false, true,  false, false, true},
        {{"close2", "open2"},   true,  true,  false, true,  false, true,  false},
        // "close" and "open" switch only the first door's picture, never its object.
        {{"close"},             true,  false, true,  true,  false, true,  false},
        {{"close", "open"},     true,  true,  false, true,  false, true,  false},
        {{"Button1", "close"},  false, false, true,  true,  false, true,  false},
        {{"close", "Button2"},  true,  false, false, true,  false, true,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        buildHub();
        std::string trace;
        for (const auto& p : c.presses) {
            trace += p + " ";
            // The press must be taken, which also proves the order: "open1" works in its row only
            // because "close1" showed it first.
            ASSERT_TRUE(press(p)) << p;
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(at("door1").activeSelf(), c.door1);
        // Checked apart from the object: after "close" and "Button2" door1 is active again, yet
        // its picture is still off, because "Button2" does not touch the picture.
        EXPECT_EQ(doorImageOn(), c.door1Image);
        EXPECT_EQ(at("door2").activeSelf(), c.door2);
        EXPECT_EQ(at("close1").activeSelf(), c.close1);
        EXPECT_EQ(at("open1").activeSelf(), c.open1);
        EXPECT_EQ(at("close2").activeSelf(), c.close2);
        EXPECT_EQ(at("open2").activeSelf(), c.open2);
        EXPECT_FALSE(eng->loadPending());
        EXPECT_TRUE(urls().empty());
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

TEST_F(BtnTest, NamesThatDifferInCaseOrSpacingDoNothing) {
    for (const auto& name : kNearMisses) {
        SCOPED_TRACE(name);
        buildHub();
        StaticVariable::characterName.set("c3", *eng);
        ASSERT_TRUE(press(name));
        eng->run(3.5);
        EXPECT_EQ(eng->sceneName(), "");
        EXPECT_EQ(StaticVariable::characterName.get(), "c3");
        EXPECT_TRUE(urls().empty());
        EXPECT_TRUE(at("door1").activeSelf());
        EXPECT_TRUE(doorImageOn());
        EXPECT_FALSE(at("door2").activeSelf());
        EXPECT_FALSE(at("open1").activeSelf());
        EXPECT_FALSE(at("car look").activeSelf());
        EXPECT_EQ(animator("car").playCount(), 0);
        EXPECT_EQ(btn->count, 0);
        EXPECT_TRUE(shownNotes().empty());
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

TEST_F(BtnTest, CashMachinePaysEightNotesAVisitAndThenNothing) {
    buildHub();
    // The trailing underscore keeps the counter from hiding the press() method called in the loop.
    for (int press_ = 1; press_ <= 10; ++press_) {
        SCOPED_TRACE(press_);
        ASSERT_TRUE(press("Button"));
        std::vector<int> expected;
        // The third press must show notes 1 to 3, the eighth all of them, and the ninth and tenth
        // add none.
        for (int k = 1; k <= std::min(press_, 8); ++k) expected.push_back(k);
        EXPECT_EQ(shownNotes(), expected);
        EXPECT_EQ(audio("atm").playCount(), std::min(press_, 8));
        // The count goes on rising after the notes run out, to 9 and 10, and is not set back.
        EXPECT_EQ(btn->count, press_);
    }
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(BtnTest, PresetCountPicksTheNextNoteOrNone) {
    // `preset` fills the count slot, `notes` are those shown after one press and `after` is the
    // count it leaves. The count is used as a list index: 5 shows entry 5, which is "note6", and 7
    // shows the last one. 8 and -3 lie outside the eight and show nothing, yet still go up by one.
    struct Case {
        int preset;
        std::vector<int> notes;
        int after;
    };
    // The largest int wraps round rather than overflowing, and pays nothing either way.
    for (const Case& c :
         {Case{5, {6}, 6}, Case{7, {8}, 8}, Case{8, {}, 9}, Case{-3, {}, -2}, Case{INT_MAX, {}, INT_MIN}}) {
        SCOPED_TRACE(c.preset);
        buildHub(c.preset);
        ASSERT_TRUE(press("Button"));
        EXPECT_EQ(shownNotes(), c.notes);
        // The sound plays only when a note comes out.
        EXPECT_EQ(audio("atm").playCount(), static_cast<int>(c.notes.size()));
        EXPECT_EQ(btn->count, c.after);
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

TEST_F(BtnTest, ShortNoteListEndsThePressWithOneFault) {
    // Three notes only. The first three presses use entries 0 to 2, and the fourth asks for entry
    // 3, which is not there.
    buildHub(0, 3);
    for (int k = 0; k < 3; ++k) press("Button");
    EXPECT_EQ(errors(), 0u) << lastLine();
    ASSERT_TRUE(press("Button"));
    EXPECT_EQ(errors(), 1u);
    // The message has to name the slot at fault.
    EXPECT_NE(lastLine().find("dollar"), std::string::npos) << lastLine();
    EXPECT_EQ(audio("atm").playCount(), 3);  // the fault comes before the sound
    // The count has already gone up when the look-up faults, so the failed press still counts.
    EXPECT_EQ(btn->count, 4);
    ASSERT_TRUE(press("Button"));  // the next press is handled as usual
    // Entry 4 is missing too, so this press adds a second fault and raises the count to 5.
    EXPECT_EQ(errors(), 2u);
    EXPECT_EQ(btn->count, 5);
}

// Car calls are never cancelled: whichever falls due last decides whether the look is shown.
TEST_F(BtnTest, CarTimelines) {
    // A moment in scene time, counted from the start and not from the last step, and whether the
    // look is shown then.
    struct Step {
        double at;
        bool shown;
    };
    struct Case {
        double secondPress;  // "Buttoncar", after "btn" at 0
        bool startsShown;    // so that each case shows both of its changes
        std::vector<Step> steps;
    };
    // "btn" shows the look 3 seconds after its press, "Buttoncar" hides it 2 seconds after.
    // Pressed at 0.5, the hiding falls at 2.5 and the showing at 3, so it ends shown. Pressed at
    // 2, the showing comes first at 3 and the hiding at 4, so it ends hidden. Samples lie 0.05
    // before and after each change.
    const Case cases[] = {
        {0.5, true, {{2.45, true}, {2.55, false}, {2.95, false}, {3.05, true}, {5, true}}},
        {2.0, false, {{2.95, false}, {3.05, true}, {3.95, true}, {4.05, false}, {6, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondPress);
        buildHub();
        at("car look").setActive(c.startsShown);
        ASSERT_TRUE(press("btn"));
        EXPECT_EQ(animator("car").history(), std::vector<std::string>{"car"});
        until(c.secondPress);
        ASSERT_TRUE(press("Buttoncar"));
        EXPECT_EQ(animator("car").history(), (std::vector<std::string>{"car", "car1"}));
        // One sound per press, from the same source for both buttons.
        EXPECT_EQ(audio("car sound").playCount(), 2);
        for (const Step& s : c.steps) {
            // Steps must be in rising order, since until() advances by the difference from the
            // current time.
            until(s.at);
            EXPECT_EQ(at("car look").activeSelf(), s.shown) << s.at;
        }
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

}  // namespace
}  // namespace btn_test
