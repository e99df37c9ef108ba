// The shipped "Enterance" and "Outdoor" scenes, played through the engine with real physics.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/media.h"
#include "engine/scene_file.h"
#include "game/register.h"
#include "game/scene_flow/character1.h"
#include "game/scene_flow/static_variable.h"
#include "tests/game/game_engine.h"

namespace enterance_scene_test {
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::Vec3;

// A pack of the two shipped scenes and a stand-in "First Floor", in a folder of its own.
fs::path makePack() {
    // The process id in the folder name gives each test process a pack of its own, so runs side by
    // side never write into the same files.
    fs::path dir = fs::temp_directory_path() / ("enterance_scene_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path scenes = fs::path(AIRPORT_SOURCE_DIR) / "scenes";
    // Without overwrite_existing, copy_file throws when the target exists, as it would in a folder
    // left by an earlier process that had the same id.
    for (const char* f : {"enterance.json", "outdoor.json"})
        fs::copy_file(scenes / f, dir / f, fs::copy_options::overwrite_existing);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before an engine reads the pack. The scene holds a camera and nothing else, so no figure can
    // be found once it has loaded.
    std::ofstream(dir / "first_floor.json")
        << R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})";
    std::ofstream(dir / "pack.json") << R"({"first": "Enterance", "scenes": {"Enterance": "enterance.json",
        "Outdoor": "outdoor.json", "First Floor": "first_floor.json"}})";
    return dir;
}

// Every test begins in a newly started "Enterance". A test that needs a clean scene again, or
// another one, calls start() itself and must then look its objects up anew.
class EnteranceScene : public ::testing::Test, protected gametest::GameEngine {
protected:
    // Written once for the whole suite and removed after its last test; tests share it, so they
    // should only read from it.
    static inline fs::path packDir;

    static void SetUpTestSuite() { packDir = makePack(); }
    static void TearDownTestSuite() { fs::remove_all(packDir); }

    void SetUp() override { start("Enterance"); }

    // The order matters: restart first, then the pack, then a scene out of that pack. The closing
    // tick gives the scene one frame before a test touches its objects. The ASSERT lines return
    // from this helper only, which is why it returns void.
    void start(const std::string& scene) {
        restart();
        ASSERT_TRUE(usePack(packDir.string()));
        ASSERT_TRUE(eng->loadSceneNow(scene)) << lastLine();
        eng->tick(1.0 / 60);
    }

    // EXPECT is used because ASSERT contains a bare return, which does not compile in a function
    // that returns a reference.
    SceneObject& named(const std::string& name) {
        auto r = eng->find(name, false);
        EXPECT_FALSE(r.empty()) << name;
        return *r;
    }

    // Carries the figure to a world point in a few drag events and lets it go there.
    void dropAt(SceneObject& figure, float x, float y) {
        auto cam = eng->mainCamera();
        eng->pointerDownOn(figure);
        eng->tick(1.0 / 60);
        // Read once, after the press has had its frame, so all ten steps are measured from the
        // same start.
        Vec3 from = figure.worldPosition();
        for (int i = 1; i <= 10; ++i) {
            // k runs from 0.1 to 1.0. Carried from (0, 0) to (8.5, -1), the figure is aimed at
            // (0.85, -0.1) on step 1, (4.25, -0.5) on step 5 and the exact target on step 10. Each
            // move gets its own frame, which makes a whole drop 12 frames or 0.2 s.
            float k = i / 10.0f;
            eng->pointerMove(cam->worldToScreen({from.x + (x - from.x) * k, from.y + (y - from.y) * k, 0}));
            eng->tick(1.0 / 60);
        }
        eng->pointerUp();
        eng->tick(1.0 / 60);
    }
    // Let go half a unit above the target, as a player would.
    void dropOnto(const std::string& figure, const std::string& target) {
        Vec3 p = named(target).worldPosition();
        dropAt(named(figure), p.x, p.y + 0.5f);
        // One second of play lets the figure fall and touch before the caller checks where it
        // ended up.
        eng->run(1.0);
    }
};

TEST_F(EnteranceScene, EveryFigureCarriesAFullyWiredCharacter1) {
    std::vector<std::string> names;
    for (int n = 1; n <= 18; ++n) names.push_back("c" + std::to_string(n));
    names.push_back("baby");
    // All 19 figures go through one scene without a restart and are let go at the same point, so
    // each is also tried with the earlier ones lying there.
    for (const auto& name : names) {
        SceneObject& figure = named(name);
        EXPECT_EQ(figure.tag(), "Player") << name;
        ASSERT_FALSE(figure.getComponent<game::Character1>().empty()) << name;
        // Carry and release touch every slot that the drag uses: no fault may come of them.
        dropAt(figure, 8.5f, -1);
        eng->run(0.5);
        // The point (8.5, -1) has no holder, so the figure stays under its usual parent. Later
        // tests use the same spot to take a figure out of a seat.
        EXPECT_EQ(figure.parent()->name(), "figures") << name;
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(EnteranceScene, FigureDroppedOverAHolderFallsIntoIt) {
    struct Case {
        const char* target;
        const char* holder;
        // The offset expected inside the holder, in the holder's local units rather than world
        // units; hence values such as 80 and -37.
        Vec3 local;
    };
    const Case cases[] = {
        {"chair1", "chair1", {0, 0, 0}},
        {"chair9", "chair9", {0, 0, 0}},
        {"chair16", "chair16", {0, 0, 0}},
        {"Chair2", "Chair2", {0, 0, 0}},
        {"Chair3", "Chair3", {80, -37, 0}},
        {"Chair4", "Chair4", {0, 0, 0}},
        {"studio", "studio", {-18, -36, 0}},
        {"stand", "stand", {0, -60, 0}},
        {"hover board1", "hover board1", {0, 116, 0}},
        {"hover board3", "hover board3", {0, 116, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.target);
        // A fresh scene per row puts c4 back at its start and leaves every holder empty.
        start("Enterance");
        dropOnto("c4", k.target);
        SceneObject& figure = named("c4");
        ASSERT_NE(figure.parent(), nullptr);
        EXPECT_EQ(figure.parent()->name(), k.holder);
        EXPECT_NEAR(figure.localPosition().x, k.local.x, 1e-2);
        EXPECT_NEAR(figure.localPosition().y, k.local.y, 1e-2);
        // An occupied holder switches its collider off. That is what lets a second figure fall
        // through it in the next test.
        EXPECT_FALSE(named(k.holder).getComponent<engine::BoxCollider>()->enabled());
        EXPECT_EQ(errors(), 0u);
    }
}

TEST_F(EnteranceScene, ASecondFigurePassesThroughAnOccupiedChairUntilTheFirstLeaves) {
    dropOnto("c1", "chair13");
    ASSERT_EQ(named("c1").parent()->name(), "chair13");
    dropOnto("c2", "chair13");
    EXPECT_NE(named("c2").parent()->name(), "chair13");
    // Being lower than the chair shows that c2 went through it, and was not merely refused as a
    // child while resting on top.
    EXPECT_LT(named("c2").worldPosition().y, named("chair13").worldPosition().y);
    EXPECT_EQ(named("chair13").childCount(), 1u);

    dropAt(named("c1"), 8.5f, -1);  // taking c1 out opens the chair again
    eng->run(1.0);
    dropOnto("c2", "chair13");
    EXPECT_EQ(named("c2").parent()->name(), "chair13");
}

// The same holders place "baby" differently from c4: on "stand" it sits at -107 where c4 sits at
// -60, and in "studio" at (-33, -98) instead of (-18, -36).
TEST_F(EnteranceScene, BabyTakesItsOwnOffsets) {
    struct Case {
        const char* target;
        Vec3 local;
    };
    for (const Case& k :
         {Case{"stand", {0, -107, 0}}, Case{"studio", {-33, -98, 0}}, Case{"hover board2", {0, 49, 0}}}) {
        SCOPED_TRACE(k.target);
        start("Enterance");
        dropOnto("baby", k.target);
        SceneObject& baby = named("baby");
        EXPECT_EQ(baby.parent()->name(), k.target);
        EXPECT_NEAR(baby.localPosition().x, k.local.x, 1e-2);
        EXPECT_NEAR(baby.localPosition().y, k.local.y, 1e-2);
    }
}

TEST_F(EnteranceScene, EscalatorsLoadTheirSceneThreeSecondsAfterTheContact) {
    struct Case {
        const char* from;
        const char* figure;
        const char* target;
        const char* scene;
    };
    for (const Case& k : {Case{"Enterance", "c3", "character up", "First Floor"},
                          Case{"Outdoor", "baby", "character up1", "Enterance"}}) {
        SCOPED_TRACE(k.target);
        start(k.from);
        Vec3 p = named(k.target).worldPosition();
        dropAt(named(k.figure), p.x, p.y + 0.5f);
        eng->run(0.2);
        ASSERT_EQ(named(k.figure).parent()->name(), "escalator car");
        const double contactTime = eng->time();
        EXPECT_EQ(game::StaticVariable::characterName.get(), std::optional<std::string>(k.figure));
        EXPECT_TRUE(eng->log().contains(k.figure));
        eng->run(2.5);
        EXPECT_EQ(eng->sceneName(), k.from);  // still the old scene
        eng->run(0.6);
        EXPECT_EQ(eng->sceneName(), k.scene);
        EXPECT_LT(eng->time() - contactTime, 3.3);
        EXPECT_EQ(game::StaticVariable::characterName.get(), std::optional<std::string>(k.figure));
    }
}

TEST_F(EnteranceScene, FlightShowsItsPicturesAndLoadsOutdoorAfterThirtySeconds) {
    dropOnto("c7", "jump");
    EXPECT_TRUE(named("flying scene").activeInHierarchy());
    EXPECT_TRUE(named("flying figure").activeInHierarchy());
    EXPECT_EQ(named("c7").parent()->name(), "figures");  // the flight does not move the figure
    EXPECT_TRUE(eng->log().contains("c7"));
    eng->run(28);
    EXPECT_EQ(eng->sceneName(), "Enterance");
    eng->run(1.5);
    EXPECT_EQ(eng->sceneName(), "Outdoor");
    EXPECT_EQ(game::StaticVariable::characterName.get(), std::optional<std::string>("c7"));
    EXPECT_FALSE(named("baby").getComponent<game::Character1>().empty());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(EnteranceScene, OutdoorBabyCanBePlayed) {
    start("Outdoor");
    dropOnto("baby", "chair3");
    EXPECT_EQ(named("baby").parent()->name(), "chair3");
    dropOnto("baby", "hover board1");
    EXPECT_EQ(named("baby").parent()->name(), "hover board1");
    EXPECT_NEAR(named("baby").localPosition().y, 49, 1e-2);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(EnteranceScene, BabyFliesAndPassesThroughTheFlightTarget) {
    dropOnto("baby", "jump");
    EXPECT_TRUE(named("flying scene").activeInHierarchy());
    EXPECT_EQ(game::StaticVariable::characterName.get(), std::optional<std::string>("baby"));
    // A "baby" passes through the flight target and sits on the chair below it.
    EXPECT_EQ(named("baby").parent()->name(), "chair9");
    EXPECT_EQ(errors(), 0u);
}

TEST_F(EnteranceScene, PickerOpensAndADragOfItsFigureClosesIt) {
    eng->click(named("girls"));
    eng->tick(1.0 / 60);
    EXPECT_TRUE(named("girls panel").activeInHierarchy());
    EXPECT_TRUE(named("back").activeInHierarchy());
    // The drag ends on the empty spot, so the panel and "back" close because of the drag itself
    // and not because a holder was reached.
    dropAt(named("c1"), 8.5f, -1);
    EXPECT_FALSE(named("girls panel").activeInHierarchy());
    EXPECT_FALSE(named("back").activeInHierarchy());
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace enterance_scene_test
