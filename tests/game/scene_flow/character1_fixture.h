#pragma once
// A figure of the second kind with every slot wired to a small scene built in code.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"
#include "tests/game/game_engine.h"
#include "game/register.h"
#include "game/scene_flow/character1.h"
#include "game/scene_flow/static_variable.h"

namespace character1_test {

using engine::Animator;
using engine::BoxCollider;
using engine::Button;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

inline std::shared_ptr<SceneObject> shared(SceneObject& o) { return o.shared_from_this(); }

// Screen point of a world point for the fixture's camera (centre at 0, 0; 0.015 units a pixel).
inline Vec2 screenOf(float x, float y) { return {640 + x / 0.015f, 384 + y / 0.015f}; }

class Character1Fixture : public ::testing::Test, protected gametest::GameEngine {
protected:
    std::map<std::string, SceneObject*> slot;  // the object wired into each object slot
    std::vector<SceneObject*> chairs;
    SceneObject* figure = nullptr;
    game::Character1* c = nullptr;
    std::map<std::string, SceneObject*> buttons;  // picker buttons by name

    void SetUp() override { build(); }

    // A fresh engine and scene; tests that loop over cases call it again for each case.
    void build() {
        slot.clear();
        chairs.clear();
        buttons.clear();
        restart();
        addCamera();

        SceneObject& world = eng->createObject("world");
        world.setLocalScale(0.01f);
        auto add = [&](const std::string& slotName, const std::string& name, SceneObject* parent) -> SceneObject& {
            SceneObject& o = eng->createObject(name, parent);
            slot[slotName] = &o;
            return o;
        };
        auto holder = [&](const std::string& slotName, const std::string& name, Vec3 at) -> SceneObject& {
            SceneObject& o = add(slotName, name, &world);
            o.setLocalPosition(at);
            o.addComponent<BoxCollider>().size = {100, 20};
            return o;
        };
        add("Parent", "home layer", &world);
        add("Parent1", "drag layer", &world);
        for (int i = 0; i < 16; ++i) {
            SceneObject& o = eng->createObject("chair" + std::to_string(i + 1), &world);
            o.setLocalPosition({-800.0f + 100 * i, 0, 0});
            o.addComponent<BoxCollider>().size = {80, 20};
            chairs.push_back(&o);
        }
        holder("studio", "studio", {0, 200, 0});
        holder("hover1", "hover board1", {-300, 300, 0});
        holder("hover2", "hover board2", {0, 300, 0});
        holder("hover3", "hover board3", {300, 300, 0});
        holder("scaner", "stand", {-600, 200, 0});
        for (const char* n : {"photo", "flyingscene", "flyingch", "BED", "CHAIR", "BED1", "CHAIR1", "BED2", "CHAIR2",
                              "item1", "item2", "item3", "item4"})
            add(n, n, &world);
        for (const char* n : {"normal", "smile", "shock", "angry", "sad"}) add(n, std::string(n) + " face", &world);
        for (const char* n :
             {"icon", "boygrid", "girlgrid", "baby1grid", "baby2grid", "stair", "liftani", "bg", "lines"})
            add(n, n, &world).addComponent<Animator>();
        slot["liftani"]->setLocalPosition({700, -200, 0});
        for (const char* n : {"photo", "flyingscene", "flyingch", "item1", "item2", "item3", "item4"}) slot[n]->hide();

        figure = &eng->createObject("c1", slot["Parent"]);
        figure->setTag("Player");
        figure->setLocalPosition({0, -300, 0});
        figure->addComponent<BoxCollider>().size = {80, 160};
        RigidBody& body = figure->addComponent<RigidBody>();
        add("sitting", "sitting", figure).hide();
        add("stand", "standing", figure);
        c = &figure->addComponent<game::Character1>();
        set("rb", std::static_pointer_cast<engine::Component>(body.shared_from_this()));

        // Picker buttons: the category buttons and "main" and "back" are themselves slots.
        int x = 0;
        auto button = [&](const std::string& name, const char* slotName) -> SceneObject& {
            SceneObject& o = slotName ? add(slotName, name, nullptr) : eng->createObject(name);
            o.rect = engine::Rect{static_cast<float>(x), 700, 60, 60};
            x += 70;
            o.addComponent<Button>().onClick.push_back(
                {engine::Ref<engine::Component>(c->shared_from_this()), "OnbtnClick"});
            buttons[name] = &o;
            return o;
        };
        for (const char* n : {"Button", "normal", "smile", "shock", "angry", "sad"}) button(n, nullptr);
        button("boys", "icon1");
        button("girls", "icon2");
        button("baby boy", "icon3");
        button("baby girl", "icon4");
        button("main", "main").addComponent<Animator>();
        button("back", "back").hide();

        for (const auto& [name, o] : slot)
            if (name != "rb") set(name, shared(*o));
        std::vector<engine::ObjectPtr> list;
        for (auto* ch : chairs) list.push_back(shared(*ch));
        set("chair", list);
    }

    // Fills a slot the way the scene loader does, by its registered name.
    void set(const std::string& name, engine::SlotValue value) { setSlot(*c, name, std::move(value)); }

    SceneObject& at(const std::string& slotName) { return *slot.at(slotName); }
    Animator& animator(const std::string& slotName) { return *at(slotName).getComponent<Animator>(); }
    bool boxOn(SceneObject& o) { return o.getComponent<BoxCollider>()->enabled(); }
    bool buttonOn(const std::string& slotName) { return at(slotName).getComponent<Button>()->enabled(); }
    RigidBody& body() { return *figure->getComponent<RigidBody>(); }

    // One drag event with the pointer at a screen point (a drag begin first, as the engine does).
    void dragTo(Vec2 screen) { dragEvent(*figure, screen); }
    void moveTo(Vec2 screen) { moveEvent(screen); }
    void release() { releaseEvent(); }
    void press(const std::string& name) {
        ASSERT_TRUE(eng->click(*buttons.at(name))) << name;
        eng->tick(0);
    }
    // A contact begin with an object of this name and tag, delivered as the engine delivers it.
    SceneObject& touch(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject& other = eng->createObject(name);
        other.setTag(tag);
        other.addComponent<BoxCollider>();
        touch(other);
        return other;
    }
    void touch(SceneObject& other) {
        engine::Contact contact{engine::Ref<SceneObject>(shared(other)), nullptr, nullptr};
        eng->guarded(c, "contact begin", [&] { c->onContactBegin(contact); });
    }
};

}  // namespace character1_test
