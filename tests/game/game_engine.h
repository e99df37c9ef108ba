#pragma once
// A fresh engine for the game's tests: the game's classes in a registry of its own, and (as the old
// engine has ended) the travelling figure's name absent and the basketball score 0, as at launch.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/media.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/scene_object.h"
#include "game/props/score_text.h"
#include "game/register.h"
#include "game/scene_flow/static_variable.h"

namespace gametest {

struct GameEngine {
    std::unique_ptr<engine::Registry> registry;
    std::unique_ptr<engine::Engine> eng;

    void restart() {
        eng.reset();  // before the registry it uses; its end clears the class-wide values it set
        registry = std::make_unique<engine::Registry>();
        game::registerGameClasses(*registry);
        eng = std::make_unique<engine::Engine>(nullptr, registry.get());
    }

    // The main camera of the shipped scenes: centre (0, 0), half-height 5.76.
    engine::SceneObject& addCamera() {
        auto& cam = eng->createObject("Main Camera");
        cam.setLocalPosition({0, 0, -100});
        cam.addComponent<engine::Camera>();
        return cam;
    }

    // Pointer events as the engine sends them on the next frame: a press on the object and one
    // move give a drag begin and a drag; a move gives a drag; the release a drag end.
    void dragEvent(engine::SceneObject& o, engine::Vec2 screen) {
        eng->pointerDownOn(o);
        moveEvent(screen);
    }
    void moveEvent(engine::Vec2 screen) {
        eng->pointerMove(screen);
        eng->tick(0);
    }
    void releaseEvent() {
        eng->pointerUp();
        eng->tick(0);
    }

    // Fills a slot by its registered name, as the scene loader does.
    static void setSlot(engine::Component& c, const std::string& name, engine::SlotValue value) {
        const auto* info = c.classEntry()->findSlot(name);
        ASSERT_NE(info, nullptr) << name;
        info->set(c, std::move(value));
    }

    std::size_t errors() const { return eng->log().count(engine::LogLevel::Error); }
    std::string lastLine() const { return eng->log().entries().empty() ? "" : eng->log().entries().back().text; }

    ::testing::AssertionResult usePack(const std::string& dir) {
        std::string error;
        auto pack = engine::ScenePack::open(dir, error);
        if (!pack) return ::testing::AssertionFailure() << error;
        eng->setPack(pack);
        return ::testing::AssertionSuccess();
    }
};

}  // namespace gametest
