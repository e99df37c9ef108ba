#pragma once
// Figures of the first kind with every slot wired, the way the scene loader wires them, to a small
// scene built in code. Gravity is off unless a test switches it on, so nothing moves by itself.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"
#include "tests/game/game_engine.h"
#include "game/register.h"
#include "game/scene_flow/character.h"
#include "game/scene_flow/static_variable.h"

namespace character_test {

using engine::Animator;
using engine::BoxCollider;
using engine::Button;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::Character;

inline std::shared_ptr<SceneObject> shared(SceneObject& o) { return o.shared_from_this(); }

// The object slots of Character and which of them carry a box collider or an animator.
struct SlotObject {
    const char* slot;
    const char* name;
    bool box;
    bool animator;
    bool shown;
};
inline const std::vector<SlotObject>& slotObjects() {
    static const std::vector<SlotObject> list = {
        {"grid", "panel grid", false, true, true},
        {"objec", "panel", false, false, false},
        {"bg", "panel bg", false, true, true},
        {"back", "back", false, false, false},
        {"slide1", "slide1 ride", false, false, false},
        {"slide2", "slide ride", false, false, false},
        {"jump", "trampoline", true, true, true},
        {"jumpcharacter", "trampoline ride", false, false, false},
        {"studio", "Studio", true, false, true},
        {"photo", "photo", false, false, false},
        {"jumper1", "small jumper", false, true, true},
        {"jumperch1", "jump1", true, false, true},
        {"slidech1", "slide ride 2", false, false, false},
        {"slidech2", "slide2 ride", false, false, false},
        {"slidech3", "slide3 ride", false, false, false},
        {"side1", "side1", true, false, true},
        {"side2", "side2", true, false, true},
        {"UpAndDown", "seesaw beam", false, true, true},
        {"BED", "bed look", false, false, true},
        {"CHAIR", "chair look", false, false, false},
        {"flyingscene", "flight scene", false, false, false},
        {"flyingch", "flying figure", false, false, false},
        {"dreamchair", "dream chair", true, false, true},
        {"dream", "dream picture", false, false, false},
        {"eyesight", "eyesight", false, false, true},
        {"liftch", "lift cabin", true, true, true},
    };
    return list;
}

class CharacterFixture : public ::testing::Test, protected gametest::GameEngine {
protected:
    SceneObject* world = nullptr;
    SceneObject* layer = nullptr;  // the drag layer `Parent`
    std::map<std::string, SceneObject*> slot;
    std::vector<SceneObject*> seats;
    SceneObject* button = nullptr;
    SceneObject* backButton = nullptr;
    engine::AudioSource* clickSound = nullptr;
    std::vector<SceneObject*> figures;

    void SetUp() override { build(); }

    // A fresh engine and scene with one figure "c1"; table tests call it again for each row.
    void build(std::size_t seatCount = 17) {
        figures.clear();
        slot.clear();
        seats.clear();
        restart();
        eng->physics().setGravity({0, 0});
        addCamera();

        // Local units of a hundredth of a world unit, as in the shipped scenes.
        world = &eng->createObject("world");
        world->setLocalScale(0.01f);
        layer = &eng->createObject("figures", world);
        float x = -800;
        for (const SlotObject& s : slotObjects()) {
            SceneObject& o = eng->createObject(s.name, world);
            o.setLocalPosition({x, 300, 0});
            x += 60;
            if (s.box) o.addComponent<BoxCollider>().size = {40, 20};
            if (s.animator) o.addComponent<Animator>();
            if (!s.shown) o.hide();
            slot[s.slot] = &o;
        }
        for (std::size_t k = 0; k < seatCount; ++k) {
            SceneObject& seat = eng->createObject("chair" + std::to_string(k + 1), world);
            seat.setLocalPosition({-800.0f + 60 * static_cast<float>(k), 500, 0});
            seat.addComponent<BoxCollider>().size = {40, 20};
            seats.push_back(&seat);
        }
        clickSound = &eng->createObject("click sound").addComponent<engine::AudioSource>();
        button = &uiButton("Button", 1180);
        backButton = &at("back");
        backButton->rect = engine::Rect{1100, 680, 60, 60};
        backButton->addComponent<Button>();
        addFigure("c1");
        bind(*button, fig(0));
        bind(*backButton, fig(0));
    }

    SceneObject& uiButton(const std::string& name, float x) {
        SceneObject& o = eng->createObject(name);
        o.rect = engine::Rect{x, 680, 60, 60};
        o.addComponent<Button>();
        return o;
    }

    // Binds a UI button to OnbtnClick of a figure, as the scene data does.
    void bind(SceneObject& b, SceneObject& figure) {
        auto target = std::static_pointer_cast<engine::Component>(figure.getComponent<Character>().shared());
        b.getComponent<Button>()->onClick.push_back({engine::Ref<engine::Component>(target), "OnbtnClick"});
    }

    // A figure under the drag layer with a body, a box collider and a Character wired to every slot.
    SceneObject& addFigure(const std::string& name) {
        SceneObject& f = eng->createObject(name, layer);
        f.setTag("Player");
        f.setLocalPosition({-600.0f + 150 * static_cast<float>(figures.size()), -500, 0});
        f.setLocalScale(0.8f);
        f.addComponent<BoxCollider>().size = {60, 120};
        RigidBody& body = f.addComponent<RigidBody>();
        body.setConstraints(engine::Constraints::FreezeRotation);
        Character& c = f.addComponent<Character>();
        setSlot(c, "Parent", shared(*layer));
        for (const auto& [slotName, o] : slot) setSlot(c, slotName, shared(*o));
        std::vector<engine::ObjectPtr> list;
        for (auto* s : seats) list.push_back(shared(*s));
        setSlot(c, "seats", list);
        setSlot(c, "rb", std::static_pointer_cast<engine::Component>(body.shared_from_this()));
        setSlot(c, "click", std::static_pointer_cast<engine::Component>(clickSound->shared_from_this()));
        figures.push_back(&f);
        return f;
    }

    SceneObject& fig(std::size_t i = 0) { return *figures.at(i); }
    Character& ch(std::size_t i = 0) { return *fig(i).getComponent<Character>(); }
    SceneObject& at(const std::string& slotName) { return *slot.at(slotName); }
    Animator& animator(const std::string& slotName) { return *at(slotName).getComponent<Animator>(); }
    static bool boxOn(SceneObject& o) { return o.getComponent<BoxCollider>()->enabled(); }
    static RigidBody& body(SceneObject& o) { return *o.getComponent<RigidBody>(); }

    Vec2 screenOf(float x, float y) { return eng->mainCamera()->worldToScreen({x, y, 0}); }

    // One drag event with the pointer at a world point (the engine sends a drag begin first).
    void dragTo(SceneObject& f, float x, float y) { dragEvent(f, screenOf(x, y)); }
    void moveTo(float x, float y) { moveEvent(screenOf(x, y)); }
    void release() { releaseEvent(); }
    void press(SceneObject& b) {
        ASSERT_TRUE(eng->click(b)) << b.name();
        eng->tick(0);
    }

    // An object to be touched, far from everything else.
    SceneObject& thing(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject& o = eng->createObject(name);
        o.setTag(tag);
        o.setLocalPosition({40, 40, 0});
        return o;
    }
    // A contact begin with `other`, delivered as the engine delivers it (faults end the handler).
    void touch(SceneObject& figure, SceneObject& other) {
        engine::Contact contact{engine::Ref<SceneObject>(shared(other)), nullptr, nullptr};
        Character& c = *figure.getComponent<Character>();
        eng->guarded(&c, "contact begin", [&] { c.onContactBegin(contact); });
    }
    SceneObject& touch(SceneObject& figure, const std::string& name, const std::string& tag = "Untagged") {
        SceneObject& o = thing(name, tag);
        touch(figure, o);
        return o;
    }

    // A pack whose three scenes are empty, so that scene loads can be seen to happen.
    void useEmptyPack() { ASSERT_TRUE(usePack(std::string(AIRPORT_TEST_DIR) + "/game/scene_flow/character_pack")); }
};

inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace character_test
