// The shipped places of the prop buttons: every entry has a button on the screen that a person can
// press, and pressing them all, with their timed calls, goes without a fault.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "tests/game/game_engine.h"

namespace prop_scenes_test {
namespace {

using engine::Button;
using engine::SceneObject;

// One scene's expected props. `component` is the type name the button bindings must target;
// `names` and `tags` are exact, case-sensitive strings that must each turn up on at least one such
// button. A button whose name is not listed raises no failure by that alone.
struct Place {
    const char* scene;
    const char* component;
    std::vector<std::string> names;
    std::vector<std::string> tags;
};

// Spelling counts here: "done", "DOne" and "DONE" are separate entries, as are "next", "Next" and
// "NEXT". An empty tag list, as for Room2, asks for no tag at all.
const Place kPlaces[] = {
    {"Control Room",
     "Buttons1",
     {"car",       "close",      "open",      "chair btn", "bed btn",  "next",        "previous",  "boucing ball",
      "clock",     "egg",        "frame",     "frame (1)", "phone",    "item1",       "item1 (1)", "item1 (2)",
      "box (1)",   "Ticket Btn", "pre",       "logo",      "bell (1)", "alarm",       "board",     "round ball",
      "machine",   "FishButton", "fish jar",  "egg1",      "on",       "off",         "sofa1",     "sofa2",
      "sofa3",     "set1",       "set2",      "set3",      "set4",     "set5",        "laptop",    "up",
      "down",      "guitar",     "music",     "bell",      "stool",    "Button door", "btn",       "building1",
      "truck off", "paint off",  "clean off", "done",      "DOne",     "DOne (1)",    "done (1)",  "Next",
      "Pre",       "Up",         "Down",      "off btn",   "handle",   "off handle",  "DONE",      "NEXT",
      "PRE",       "layer",      "screen btn"},
     {"up", "bubble"}},
    {"Room2",
     "Buttons",
     {"curtain1", "Button1", "curtain2", "Button2", "close",   "open",    "Number Btns", "board", "on",   "off",
      "ad1",      "ad2",     "ad3",      "ad4",     "ad5",     "ad6",     "nex",         "one",   "two",  "three",
      "four",     "five",    "six",      "seven",   "eight",   "nine",    "ten",         "pre",   "next", "previous",
      "layer",    "swing",   "puzzle1",  "puzzle2", "puzzle3", "puzzle4", "tap"},
     {}},
};

class PropScenes : public ::testing::Test, protected gametest::GameEngine {
protected:
    // An ASSERT in a helper returns from the helper only, so after a failed load the calling test
    // still runs on. The closing tick runs a first frame before buttons are looked at or pressed.
    void load(const char* scene) {
        restart();
        ASSERT_TRUE(usePack(std::string(AIRPORT_SOURCE_DIR) + "/scenes"));
        ASSERT_TRUE(eng->loadSceneNow(scene)) << lastLine();
        eng->tick(1.0 / 60);
    }

    // The on-screen buttons whose clicks call the click handler of a component of that type.
    std::vector<SceneObject*> propButtons(const std::string& component) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : eng->allObjects()) {
            auto b = o->getComponent<Button>();
            // The overlap test dereferences the rect without a check, so an object that has none
            // must be dropped here.
            if (b.empty() || !o->rect) continue;
            for (const auto& bind : b->onClick)
                if (bind.method == "OnBtnClick" && bind.target->typeName() == component) out.push_back(o);
            // A click binding counts only for the method OnBtnClick, a press binding for any
            // method. An object is added once per matching binding, so one with two of them is
            // listed twice and gets two clicks a round.
            for (const auto& bind : b->onPress)
                if (bind.target->typeName() == component) out.push_back(o);
        }
        return out;
    }
};

TEST_F(PropScenes, EveryEntryHasAShownButtonOnTheScreenAndNoTwoButtonsOverlap) {
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.scene);
        load(place.scene);
        auto buttons = propButtons(place.component);
        std::set<std::string> names, tags;
        for (SceneObject* b : buttons) {
            EXPECT_TRUE(b->activeInHierarchy()) << b->name();
            const engine::Rect& r = *b->rect;
            // Touching the screen's edge is allowed: x = 1270 with w = 10 passes, w = 11 fails.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 768) << b->name();
            names.insert(b->name());
            tags.insert(b->tag());
            for (SceneObject* other : buttons) {
                const engine::Rect& q = *other->rect;
                // Rects that share an edge are apart: x 0 to 10 beside x 10 to 20 gives 10 <= 10.
                bool apart = r.x + r.w <= q.x || q.x + q.w <= r.x || r.y + r.h <= q.y || q.y + q.h <= r.y;
                EXPECT_TRUE(apart || other == b) << b->name() << " overlaps " << other->name();
            }
        }
        // The sets merge equal names, so a count of 1 means at least one button, not exactly one.
        for (const auto& n : place.names) EXPECT_EQ(names.count(n), 1u) << n;
        for (const auto& t : place.tags) EXPECT_EQ(tags.count(t), 1u) << t;
    }
}

TEST_F(PropScenes, PressingEveryButtonTwiceAndWaitingForTheTimedCallsGoesWithoutAFault) {
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.scene);
        load(place.scene);
        for (int round = 0; round < 2; ++round) {
            // The list is gathered anew for each round and stays fixed while that round runs.
            for (SceneObject* b : propButtons(place.component)) {
                eng->click(*b);  // switched-off ones take no press
                eng->tick(1.0 / 60);
            }
        }
        // Each press takes one frame, so the 67 named buttons of the Control Room pressed twice
        // take about 2.2 seconds, and short calls can fall due between presses. This wait lets the
        // later ones run.
        eng->run(12);
        for (const auto& e : eng->log().entries())
            if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.text;
    }
}

}  // namespace
}  // namespace prop_scenes_test
