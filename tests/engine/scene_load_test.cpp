#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {

std::vector<std::string>* gSteps = nullptr;
int gTravellers = 0;  // a class-wide value: survives every load

class Step : public Component, public DragHandler {
public:
    std::string label;
    std::string next;
    void note(const std::string& s) { gSteps->push_back(label + ":" + s); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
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
            .method("Tick", &Step::Tick)
            .method("Leave", &Step::Leave);
    }

private:
    int updates = 0;
};

Registry& stepRegistry() {
    static Registry r = [] {
        Registry reg;
        registerEngineClasses(reg);
        reg.add<Step>("Step");
        return reg;
    }();
    return r;
}

struct SceneLoadFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("scene-load-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> steps;
    std::unique_ptr<Engine> engine;

    SceneLoadFixture() {
        gSteps = &steps;
        std::filesystem::create_directories(dir);
        write("pack.json", R"({"first": "A", "scenes": {"A": "a.json", "B": "b.json"}})");
        write("a.json", R"({"objects": [
            {"name": "cam", "transform": {"pos": [0, 0, -10]}, "components": [{"type": "Camera"}]},
            {"name": "music", "keepOnLoad": true, "components": [{"type": "Step", "slots": {"label": "music"}}]},
            {"name": "one", "components": [{"type": "Step", "slots": {"label": "one", "next": "B"}},
                                           {"type": "BoxCollider"}]},
            {"name": "two", "components": [{"type": "Step", "slots": {"label": "two"}}]}]})");
        write("b.json",
              R"({"objects": [{"name": "three", "components": [{"type": "Step", "slots": {"label": "three"}}]}]})");
        std::string error;
        auto pack = ScenePack::open(dir.string(), error);
        EXPECT_TRUE(pack) << error;
        engine = std::make_unique<Engine>(nullptr, &stepRegistry());
        engine->setPack(pack);
    }
    ~SceneLoadFixture() override {
        engine.reset();
        gSteps = nullptr;
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    Step& step(const std::string& object) { return *engine->find(object)->getComponent<Step>().raw(); }
};

}  // namespace

TEST_F(SceneLoadFixture, EveryComponentIsCreatedThenEnabledThenStartedBeforeFramesRun) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
    engine->tick(1.0 / 60);
    EXPECT_EQ(steps, (std::vector<std::string>{"music:create", "one:create", "two:create", "music:enable", "one:enable",
                                               "two:enable", "music:start", "one:start", "two:start", "music:update",
                                               "one:update", "two:update"}));
}

TEST_F(SceneLoadFixture, OneFrameRunsInputThenTimersThenFrameSteps) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
    engine->tick(1.0 / 60);
    steps.clear();
    auto& one = step("one");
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
    engine->run(2.0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "two:timer"), 0);
}

TEST_F(SceneLoadFixture, ABrokenOrMissingSceneIsOneErrorLineAndTheSceneStays) {
    ASSERT_TRUE(engine->loadSceneNow("A"));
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
