#pragma once
// Draggable items and figures with every slot of `drag` wired, the way the scene loader wires them,
// to a small scene built in code. Gravity is off, so nothing moves by itself.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "game/placement/drag.h"
#include "platform/platform.h"
#include "tests/game/game_engine.h"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace drag_test {

using engine::Animator;
using engine::BoxCollider;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::drag;

inline std::shared_ptr<SceneObject> shared(SceneObject& o) { return o.shared_from_this(); }

inline std::string hand(int n, bool second) { return "i" + std::to_string(n) + (second ? "a" : ""); }

class DragFixture : public ::testing::Test, protected gametest::GameEngine {
protected:
    SceneObject* world = nullptr;
    std::map<std::string, SceneObject*> slot;  // by slot name; hands are named like their slots
    std::vector<SceneObject*> items;

    void SetUp() override { build(); }

    // A fresh engine and scene: every object slot of `drag` filled, nothing draggable yet.
    void build() {
        slot.clear();
        items.clear();
        restart();
        eng->physics().setGravity({0, 0});
        addCamera();
        // Local units of a hundredth of a world unit, as in the shipped scenes.
        world = &eng->createObject("world");
        world->setLocalScale(0.01f);
        const auto* entry = eng->registry().find("drag");
        ASSERT_NE(entry, nullptr);
        float x = -900;
        for (const auto& s : entry->slots) {
            if (s.kind != engine::SlotKind::Object) continue;
            SceneObject& o = eng->createObject(s.name, world);
            o.setLocalPosition({x, 450, 0});
            x += 30;
            slot[s.name] = &o;
        }
        for (int n = 1; n <= 12; ++n) {
            // Holders of different poses: a placement's local pose must not depend on them.
            SceneObject& h = at("c" + std::to_string(n) + "parent");
            h.setLocalPosition({-700.0f + 120 * static_cast<float>(n), 250, 0});
            h.setLocalRotation(7.0f * static_cast<float>(n));
            h.setLocalScale(0.5f + 0.1f * static_cast<float>(n));
            for (bool second : {false, true}) at(hand(n, second)).addComponent<BoxCollider>().size = {20, 20};
        }
        for (const char* a : {"blu", "red", "gren", "b1", "b2", "b3", "b4"}) at(a).addComponent<Animator>();
        at("chckmachine").addComponent<BoxCollider>().size = {60, 30};
        for (const char* hidden : {"layer", "leftlayer", "rightlayer", "oksign"}) at(hidden).hide();
        at("parent").setLocalScale(0.7f);  // the figures' drag layer, scaled unlike the seats
        at("tableparent").setLocalScale(1.4f);
    }

    // A draggable object at world depth `z`: box collider, body (also in `RB`), image and a `drag`
    // with every slot wired; its first frame has run. Box and Drag may be subclasses that watch.
    template <class Box = BoxCollider, class Drag = drag>
    SceneObject& item(const std::string& name, SceneObject* under = nullptr, float z = 0) {
        SceneObject& o = eng->createObject(name, under ? under : world);
        o.setWorldPosition({-6.0f + 0.8f * static_cast<float>(items.size() % 16), -3.0f, z});
        o.addComponent<Box>().size = {30, 30};
        RigidBody& body = o.addComponent<RigidBody>();
        o.addComponent<engine::Image>();
        drag& d = o.addComponent<Drag>();
        for (const auto& [name, obj] : slot) setSlot(d, name, shared(*obj));
        setSlot(d, "RB", std::static_pointer_cast<engine::Component>(body.shared_from_this()));
        items.push_back(&o);
        eng->tick(0);
        return o;
    }

    // Empties one slot of the object's `drag`, as scene data that leaves it out does.
    static void emptySlot(SceneObject& o, const std::string& name) {
        drag& d = dragOf(o);
        const auto* info = d.classEntry()->findSlot(name);
        ASSERT_NE(info, nullptr) << name;
        info->set(d, info->kind == engine::SlotKind::Component ? engine::SlotValue(engine::ComponentPtr())
                                                               : engine::SlotValue(engine::ObjectPtr()));
    }

    SceneObject& at(const std::string& slotName) { return *slot.at(slotName); }
    SceneObject& holder(int n) { return at("c" + std::to_string(n) + "parent"); }
    static drag& dragOf(SceneObject& o) { return *o.getComponent<drag>(); }
    static bool boxOn(SceneObject& o) { return o.getComponent<BoxCollider>()->enabled(); }
    static RigidBody& body(SceneObject& o) { return *o.getComponent<RigidBody>(); }
    Animator& animator(const std::string& slotName) { return *at(slotName).getComponent<Animator>(); }

    Vec2 screenOf(float x, float y) { return eng->mainCamera()->worldToScreen({x, y, 0}); }

    // Presses on the object and moves the pointer to a world point: one drag event.
    void dragTo(SceneObject& o, float x, float y) { dragEvent(o, screenOf(x, y)); }
    void moveTo(float x, float y) { moveEvent(screenOf(x, y)); }
    void release() { releaseEvent(); }
    void carry(SceneObject& o, float x, float y) {
        dragTo(o, x, y);
        release();
    }

    // A contact begin with an object of this name, delivered as the engine delivers it.
    void touch(SceneObject& own, const std::string& otherName) {
        SceneObject& other = eng->createObject(otherName);
        other.setLocalPosition({40, 40, 0});
        engine::Contact contact{engine::Ref<SceneObject>(shared(other)), nullptr, nullptr};
        drag& d = dragOf(own);
        eng->guarded(&d, "contact begin", [&] { d.onContactBegin(contact); });
        eng->destroy(other);
    }
};

inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace drag_test
