#pragma once
// A shipped scene through the real engine: things are let go above a target and fall onto it.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "tests/game/game_engine.h"

namespace gametest {

class ShippedScene : public ::testing::Test, protected GameEngine {
protected:
    static constexpr float kDropHeight = 0.5f;  // above the target's origin, as the touch scripts let go

    void load(const std::string& scene) {
        restart();
        ASSERT_TRUE(usePack(std::string(AIRPORT_SOURCE_DIR) + "/scenes"));
        ASSERT_TRUE(eng->loadSceneNow(scene)) << lastLine();
        eng->run(0.5);  // things settle
        ASSERT_EQ(errors(), 0u) << lastLine();
    }

    // The first object of this name, shown ones first.
    engine::SceneObject& find(const std::string& name) {
        auto r = eng->find(name, false);
        EXPECT_FALSE(r.empty()) << name;
        return r.get();
    }

    void dragTo(engine::SceneObject& o, float x, float y) {
        eng->pointerDownOn(o);
        eng->tick(1.0 / 60);
        eng->pointerMove(eng->mainCamera()->worldToScreen({x, y, 0}));
        eng->tick(1.0 / 60);
        eng->pointerUp();
        eng->tick(1.0 / 60);
    }
    // Lets `o` go just above `onto` and gives it time to fall.
    void drop(engine::SceneObject& o, engine::SceneObject& onto, double seconds = 1.5) {
        engine::Vec3 p = onto.worldPosition();
        dragTo(o, p.x, p.y + kDropHeight);
        eng->run(seconds);
    }
    void drop(engine::SceneObject& o, const std::string& onto, double seconds = 1.5) { drop(o, find(onto), seconds); }
    void drop(const std::string& name, const std::string& onto, double seconds = 1.5) {
        drop(find(name), find(onto), seconds);
    }

    static std::string parentOf(const engine::SceneObject& o) { return o.parent() ? o.parent()->name() : "(none)"; }
    std::string parentOf(const std::string& name) { return parentOf(find(name)); }
    bool boxOn(const std::string& name) { return find(name).getComponent<engine::BoxCollider>()->enabled(); }
};

}  // namespace gametest
