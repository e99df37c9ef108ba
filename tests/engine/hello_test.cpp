// The shortest complete use of the engine: a component, a scene file, a load, frames, a contact
// and a timed call.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {

// 1. A component: what happens to it goes into the engine's log.
class Greeter : public Component {
public:
    float delay = 0;  // a slot, filled by the scene file
    void onStart() override { invoke("Wave", delay); }
    void onContactBegin(const Contact& contact) override { engine().log().info("touched " + contact.other().name()); }
    void Wave() { engine().log().info("wave"); }
    // Slots and methods are found by name: the scene file names `delay`, the timed call `Wave`.
    static void describe(ClassInfo<Greeter>& c) { c.slot("delay", &Greeter::delay).method("Wave", &Greeter::Wave); }
};

}  // namespace

TEST(Hello, AComponentInAScenePackTouchesTheFloorAndWaves) {
    Registry registry;
    registerEngineClasses(registry);  // colliders, bodies, camera, UI...
    registry.add<Greeter>("Greeter");

    // 2. A pack: a manifest and one scene. The ball falls onto the floor.
    auto dir = std::filesystem::temp_directory_path() / ("hello-pack-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "pack.json") << R"({"first": "Hello", "scenes": {"Hello": "hello.json"}})";
    std::ofstream(dir / "hello.json") << R"({"objects": [
        {"name": "floor", "transform": {"pos": [0, 0]},
         "components": [{"type": "BoxCollider", "slots": {"size": [10, 1]}}]},
        {"name": "ball", "transform": {"pos": [0, 2]},
         "components": [{"type": "RigidBody"},
                        {"type": "CircleCollider", "slots": {"radius": 0.5}},
                        {"type": "Greeter", "slots": {"delay": 0.5}}]}
    ]})";
    std::string error;
    auto pack = ScenePack::open(dir.string(), error);
    ASSERT_TRUE(pack) << error;

    // 3. An engine loads the scene by name: every component is created and switched on.
    Engine engine(nullptr, &registry);
    engine.setPack(pack);
    ASSERT_TRUE(engine.loadSceneNow("Hello"));

    // 4. Frames: first frames, input, physics with its contacts, timed calls, frame steps.
    engine.run(1.0);

    // 5. The ball touched the floor once, and its timed call ran half a second after its first frame.
    const auto& lines = engine.log().entries();
    auto said = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const LogEntry& e) { return e.text == text; });
    };
    EXPECT_EQ(said("touched floor"), 1);
    ASSERT_EQ(said("wave"), 1);
    auto wave = std::find_if(lines.begin(), lines.end(), [](const LogEntry& e) { return e.text == "wave"; });
    EXPECT_NEAR(wave->time, 1.0 / 60 + 0.5, 1e-9);
    EXPECT_EQ(engine.log().count(LogLevel::Error), 0u);
    std::filesystem::remove_all(dir);
}
