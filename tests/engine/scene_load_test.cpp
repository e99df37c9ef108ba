#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// Points at the running fixture's list and is null between tests. Step::note writes through it
// unchecked, so a Step may only run while a fixture is alive.
std::vector<std::string>* gSteps = nullptr;
int gTravellers = 0;  // a class-wide value: survives every load

class Step : public Component, public DragHandler {
public:
    std::string label;
    std::string next;
    bool vanish = false;  // takes its own object away at creation, as a duplicate singleton does
    void note(const std::string& s) { gSteps->push_back(label + ":" + s); }
    void onCreate() override {
        note("create");
        if (vanish) engine().destroy(object());
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        if (updates++ == 0) note("update");
    }
    void onDrag() override { note("drag"); }
    void Tick() { note("timer"); }
    void Leave() {
        ++gTravellers;
        engine().loadScene(next);
        note("after request in " + engine().sceneName());
    }
    static void describe(ClassInfo<Step>& c) {
        c.slot("label", &Step::label)
            .slot("next", &Step::next)
            .slot("vanish", &Step::vanish)
            .method("Tick", &Step::Tick)
            .method("Leave", &Step::Leave);
    }

private:
    int updates = 0;
};

// Notes every handler of the scene that it gets as "label:handler" and asks for a load of `next`
// in the one named by `on`; `afterRequest` runs in that same handler, after the request. Its timed
// call, routine step and frame step come at scene time `at`, in one frame.
class Leaver : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label, next, on;
    double at = 0;
    bool framed = false;
    std::function<void()> afterRequest;
    // The entry is written before the request, so in the journal everything after "label:on"
    // happened after the load was asked for.
    void handler(const std::string& name) {
        journal->push_back(label + ":" + name);
        if (name != on) return;
        engine().loadScene(next);
        if (afterRequest) afterRequest();
    }
    void onStart() override {
        handler("start");
        // Runs even when the "start" handler has just asked for a load, so that case also leaves a
        // waiting routine behind, which must never resume.
        startRoutine(resume());
    }
    void onUpdate() override {
        // The small tolerance keeps rounding in the summed frame times from pushing this step one
        // frame later than `at`; `framed` makes it happen once.
        if (framed || engine().time() + 1e-9 < at) return;
        framed = true;
        handler("frame");
    }
    void onContactBegin(const Contact&) override { handler("contact"); }
    void Click() { handler("click"); }
    void Due() { handler("timer"); }
    Routine resume() {
        // `at` is an absolute scene time and wait takes a duration, so the current time is
        // subtracted.
        co_await wait(at - engine().time());
        handler("routine");
    }
    static void describe(ClassInfo<Leaver>& c) { c.method("Click", &Leaver::Click).method("Due", &Leaver::Due); }
};

// Built once and shared by the engines of all tests. They hold its address, and a function-local
// static outlives each fixture's engine.
Registry& stepRegistry() {
    static Registry r = [] {
        Registry reg;
        registerEngineClasses(reg);
        reg.add<Step>("Step");
        reg.add<Leaver>("Leaver");
        return reg;
    }();
    return r;
}

struct SceneLoadFixture : ::testing::Test {
    // The seed and the test name are part of the path, so tests with different names do not
    // overwrite each other's scene files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("scene-load-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> steps;
    std::unique_ptr<Engine> engine;

    SceneLoadFixture() {
        // Must come before any scene is loaded, because Step::onCreate already writes through the
        // pointer.
        gSteps = &steps;
        std::filesystem::create_directories(dir);
        write("pack.json", R"({"first": "A", "scenes": {"A": "a.json", "B": "b.json", "C": "c.json"}})");
        write("a.json", R"({"objects": [
            {"name": "cam", "transform": {"pos": [0, 0, -10]}, "components": [{"type": "Camera"}]},
            {"name": "music", "keepOnLoad": true, "components": [{"type": "Step", "slots": {"label": "music"}}]},
            {"name": "one", "components": [{"type": "Step", "slots": {"label": "one", "next": "B"}},
                                           {"type": "BoxCollider"}]},
            {"name": "two", "components": [{"type": "Step", "slots": {"label": "two"}}]}]})");
        write("b.json",
              R"({"objects": [{"name": "three", "components": [{"type": "Step", "slots": {"label": "three"}}]}]})");
        write("c.json", R"({"objects": [{"name": "four"}]})");
        std::string error;
        auto pack = ScenePack::open(dir.string(), error);
        EXPECT_TRUE(pack) << error;
        engine = std::make_unique<Engine>(nullptr, &stepRegistry());
        engine->setPack(pack);
    }
    ~SceneLoadFixture() override {
        // The engine goes first, so no Step is left that could write through the cleared pointer.
        engine.reset();
        gSteps = nullptr;
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following load reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Checks nothing: the object must exist in the current scene and carry a Step.
    Step& step(const std::string& object) { return *engine->find(object)->getComponent<Step>().raw(); }
};

}  // namespace

TEST_F(SceneLoadFixture, EveryComponentIsCreatedThenEnabledThenStartedBeforeFramesRun) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
    engine->tick(1.0 / 60);
    // The order goes by phase, not by object: all creates in file order, then all enables, and so
    // on. "cam" has no Step and leaves no line.
    EXPECT_EQ(steps, (std::vector<std::string>{"music:create", "one:create", "two:create", "music:enable", "one:enable",
                                               "two:enable", "music:start", "one:start", "two:start", "music:update",
                                               "one:update", "two:update"}));
}

TEST_F(SceneLoadFixture, AnObjectTakenAwayAtItsCreationGetsNoFurtherStepAndTheLoadGoesOn) {
    // Replaces the file after the pack was opened, so the test relies on scene text being read at
    // load time. "copy" is a child, so it disappears from inside a tree that is still being
    // loaded.
    write("c.json", R"({"objects": [
        {"name": "shelf", "children": [
          {"name": "copy", "components": [{"type": "Step", "slots": {"label": "copy", "vanish": true}}]}]},
        {"name": "five", "components": [{"type": "Step", "slots": {"label": "five"}}]}]})");
    ASSERT_TRUE(engine->loadSceneNow("C"));
    engine->tick(1.0 / 60);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"copy:create", "five:create", "five:enable", "five:start", "five:update"}));
    EXPECT_TRUE(engine->find("copy", false).empty());
}

TEST_F(SceneLoadFixture, OneFrameRunsInputThenTimersThenFrameSteps) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
    engine->tick(1.0 / 60);
    // Drops the lines of the load and the first frame. Each Step has used up its single "update"
    // note by now, so the next tick can add only the drag and the timer.
    steps.clear();
    auto& one = step("one");
    // The timed call is asked for before the pointer input, yet the drag is expected first: the
    // frame's stages decide the order, not the order of requests.
    one.invoke("Tick", 0);
    engine->pointerDownOn(one.object());
    engine->pointerMove({700, 400});
    engine->tick(1.0 / 60);
    EXPECT_EQ(steps, (std::vector<std::string>{"one:drag", "one:timer"}));
}

TEST_F(SceneLoadFixture, LoadWaitsForTheHandlerThenReplacesAllButKeptObjects) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
    engine->tick(1.0 / 60);
    auto& two = step("two");
    two.invoke("Tick", 1.0);  // its scene goes first: the call never comes
    // The counter is never reset and other tests may have raised it, so only the difference
    // counts.
    int before = gTravellers;
    engine->find("one")->getComponent<Step>()->invoke("Leave", 0);
    steps.clear();
    engine->tick(1.0 / 60);
    EXPECT_EQ(steps.front(), "one:after request in A");
    EXPECT_EQ(engine->sceneName(), "B");
    EXPECT_TRUE(engine->find("music"));
    EXPECT_FALSE(engine->find("one", false));
    EXPECT_TRUE(engine->find("three"));
    EXPECT_EQ(gTravellers, before + 1);
    // The kept object's component is not created again.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "music:create"), 0);
    // Two seconds go well past the one-second delay of the call on "two", so a call that outlived
    // its scene would show up here.
    engine->run(2.0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "two:timer"), 0);
}

TEST_F(SceneLoadFixture, TheLoadingHookComesBetweenTheOldSceneGoingAndTheNewOnesFirstStep) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
    engine->tick(1.0 / 60);
    engine->onSceneLoading = [&](const std::string& name) {
        steps.push_back("loading " + name);
        // Only what survives loads is left of the old scene, and nothing of the new one is in yet.
        EXPECT_TRUE(engine->find("music"));
        EXPECT_FALSE(engine->find("one", false));
        EXPECT_FALSE(engine->find("three", false));
    };
    steps.clear();
    step("one").invoke("Leave", 0);
    engine->tick(1.0 / 60);
    EXPECT_EQ(steps, (std::vector<std::string>{"one:after request in A", "one:disable", "two:disable", "loading B",
                                               "three:create", "three:enable"}));
    // A scene that cannot be loaded starts nothing.
    steps.clear();
    write("c.json", R"({"objects": [{"name": "four", "components": [{"type": "Nope"}]}]})");
    EXPECT_FALSE(engine->loadSceneNow("C"));
    EXPECT_FALSE(engine->loadSceneNow("Nowhere"));
    EXPECT_TRUE(steps.empty()) << testing::PrintToString(steps);
}

TEST_F(SceneLoadFixture, ABrokenOrMissingSceneIsOneErrorLineAndTheSceneStays) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
    // "Nope" is not a registered type, so this load fails on the file's content, while "Nowhere"
    // below fails because the pack has no such scene. One error line each makes the expected two.
    write("b.json", R"({"objects": [{"name": "three", "components": [{"type": "Nope"}]}]})");
    engine->loadScene("B");
    engine->tick(1.0 / 60);
    engine->loadScene("Nowhere");
    engine->tick(1.0 / 60);
    EXPECT_EQ(engine->sceneName(), "A");
    EXPECT_TRUE(engine->find("one"));
    ASSERT_EQ(engine->log().count(LogLevel::Error), 2u);
    EXPECT_TRUE(engine->log().contains("b.json"));
    EXPECT_TRUE(engine->log().contains("Nowhere"));
}

TEST_F(SceneLoadFixture, TheFirstLoadRequestedWinsAndNothingOfTheOldSceneRunsAfterIt) {
    // Two leavers with every kind of handler, all due in one frame; the first one's `on` handler
    // asks for "B", the second one's for "C". Stage order in a frame: first frames, input (clicks),
    // physics (contacts), timed calls and routine steps, frame steps.
    struct Case {
        const char* first;
        const char* second;
    };
    // The first five pairs ask from the same kind of handler. The next four have the first leaver
    // ask from an earlier kind than the second, and the last two use the late click described
    // below.
    const Case cases[] = {
        {"timer", "timer"},   {"contact", "contact"}, {"click", "click"},   {"start", "start"},
        {"frame", "frame"},   {"click", "contact"},   {"contact", "timer"}, {"timer", "routine"},
        {"routine", "frame"}, {"start", "click"},     {"contact", "click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        // One engine serves all cases, so each starts by going back from "B" to "A".
        ASSERT_TRUE(engine->loadSceneNow("A"));
        engine->tick(1.0 / 60);
        std::vector<std::string> journal;
        SceneObject& ground = engine->createObject("ground");
        ground.addComponent<BoxCollider>().size = {10, 1};
        std::vector<Leaver*> leavers;
        for (const char* label : {"first", "second"}) {
            SceneObject& o = engine->createObject(label);
            o.setLocalPosition({leavers.empty() ? -2.0f : 2.0f, 1.0f, 0});  // resting on the ground
            o.addComponent<BoxCollider>();
            o.addComponent<RigidBody>();
            auto& l = o.addComponent<Leaver>();
            l.journal = &journal;
            l.label = label;
            // `leavers` is filled at the end of the loop body, so it is empty only in the first
            // pass: "first" stands at x = -2 and asks for "B", "second" stands at x = 2 and asks
            // for "C".
            l.next = leavers.empty() ? "B" : "C";
            l.on = leavers.empty() ? c.first : c.second;
            l.at = engine->time() + 0.05;
            o.addComponent<Button>().onClick.push_back({Ref<Component>(l.shared_from_this()), "Click"});
            leavers.push_back(&l);
        }
        // Where the second one loads on a click, the player makes that click after the first
        // one's request (a click queued before the frame would run ahead of most stages).
        const bool lateClick = std::string(c.second) == "click" && std::string(c.first) != "click";
        // Captures locals of this case by reference. That holds because the leavers go with scene
        // A, before the case ends.
        leavers[0]->afterRequest = [&] {
            journal.push_back("first:after the request");
            if (lateClick) engine->click(leavers[1]->object());
        };
        // Both are clicked even when neither loads on a click; the handler then only leaves a
        // journal line, ahead of the request.
        if (!lateClick)
            for (Leaver* l : leavers) engine->click(l->object());
        // Gives the timed call the same due time as the routine's wait and the frame step, 0.05 s
        // ahead and inside the 0.1 s run below.
        for (Leaver* l : leavers) l->invoke("Due", l->at - engine->time());

        engine->run(0.1);
        // Entries before the request are left unchecked, since they differ from case to case. For
        // "timer" then "timer", a "second:timer" after "first:timer" would make the comparison
        // below fail.
        auto won = std::find(journal.begin(), journal.end(), std::string("first:") + c.first);
        ASSERT_NE(won, journal.end()) << testing::PrintToString(journal);
        // Only the rest of the requesting handler ran after it.
        EXPECT_EQ(std::vector<std::string>(won + 1, journal.end()),
                  std::vector<std::string>{"first:after the request"});
        EXPECT_EQ(engine->sceneName(), "B");
        EXPECT_TRUE(engine->find("three"));
        EXPECT_EQ(engine->log().count(LogLevel::Error), 0u);
        // Further frames give a request for "C" that was merely postponed time to show itself.
        engine->run(0.5);
        EXPECT_EQ(engine->sceneName(), "B");
    }
}

TEST_F(SceneLoadFixture, ALoadAskedForWhileTheOldSceneIsTakenApartIsDropped) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
    engine->tick(1.0 / 60);
    struct Goer : Component {
        // Called while the load of "B" removes this object, so the request for "C" arrives in the
        // middle of the change of scenes.
        void onDisable() override { engine().loadScene("C"); }
    };
    engine->createObject("goer").addComponent<Goer>();
    engine->loadScene("B");
    // Spans several frames, so a request for "C" that was kept rather than dropped would have
    // replaced "B" by the check.
    engine->run(0.2);
    EXPECT_EQ(engine->sceneName(), "B");
}
