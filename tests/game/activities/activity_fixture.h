#pragma once
// Helpers for the activities' tests: a fresh engine with the shipped camera, a layer scaled 0.01
// like the shipped scenes, slot filling by registered name, drag events and contact begins
// delivered the way the engine delivers them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "tests/game/game_engine.h"

namespace activities_test {

using engine::BoxCollider;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

inline std::shared_ptr<SceneObject> shared(SceneObject& o) { return o.shared_from_this(); }
inline std::vector<engine::ObjectPtr> shared(const std::vector<SceneObject*>& list) {
    std::vector<engine::ObjectPtr> out;
    for (auto* o : list) out.push_back(shared(*o));
    return out;
}
inline engine::ComponentPtr shared(engine::Component& c) { return c.shared_from_this(); }

// Screen point of a world point for the shipped camera (centre 0, 0; 0.015 units a pixel).
inline Vec2 screenOf(float x, float y) { return {640 + x / 0.015f, 384 + y / 0.015f}; }

inline void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.z, want.z, 1e-3);
}

class ActivityFixture : public ::testing::Test, protected gametest::GameEngine {
protected:
    SceneObject* world = nullptr;  // scaled 0.01, as the shipped scenes' layers

    void fresh() {
        restart();
        addCamera();
        world = &eng->createObject("world");
        world->setLocalScale(0.01f);
    }

    SceneObject& add(const std::string& name, SceneObject* parent = nullptr) {
        return eng->createObject(name, parent ? parent : world);
    }
    // A holder or touch target: a static box collider of 40 x 20 local units.
    SceneObject& boxed(const std::string& name, SceneObject* parent = nullptr, Vec3 at = {}) {
        SceneObject& o = add(name, parent);
        o.setLocalPosition(at);
        o.addComponent<BoxCollider>().size = {40, 20};
        return o;
    }
    // A draggable thing: body, box collider, picture.
    SceneObject& item(const std::string& name, const std::string& tag, SceneObject* parent) {
        SceneObject& o = add(name, parent);
        o.setTag(tag);
        o.addComponent<RigidBody>();
        o.addComponent<BoxCollider>().size = {40, 40};
        o.addComponent<engine::Image>();
        return o;
    }

    // A contact begin of `self` with `other`, to every component of `self`, as the engine delivers it.
    void touch(SceneObject& self, SceneObject& other) {
        engine::Contact contact{engine::Ref<SceneObject>(shared(other)), nullptr, nullptr};
        auto comps = self.components();
        for (auto& c : comps) eng->guarded(c.get(), "contact begin", [&] { c->onContactBegin(contact); });
    }
    // ... with a fresh collider-bearing object of this name and tag.
    SceneObject& touch(SceneObject& self, const std::string& name, const std::string& tag = "Untagged") {
        SceneObject& other = boxed(name);
        other.setTag(tag);
        touch(self, other);
        return other;
    }

    static bool boxOn(SceneObject& o) { return o.getComponent<BoxCollider>()->enabled(); }
    static bool imageOn(SceneObject& o) { return o.getComponent<engine::Image>()->enabled(); }
    static RigidBody& bodyOf(SceneObject& o) { return *o.getComponent<RigidBody>(); }
};

}  // namespace activities_test
