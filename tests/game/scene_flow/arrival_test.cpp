// Arrival placement: the travelling figure's name picks one of eighteen figures for the arrival holder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "game/register.h"
#include "game/scene_flow/character.h"
#include "game/scene_flow/static_variable.h"
#include "game/scene_flow/test.h"
#include "tests/game/game_engine.h"

namespace arrival_test {
namespace {

using engine::SceneObject;
using engine::Vec3;
using game::Character;
using game::StaticVariable;

class ArrivalFixture : public ::testing::Test, protected gametest::GameEngine {
protected:
    std::vector<SceneObject*> listed;  // the `character` list, in list order
    SceneObject* holder = nullptr;
    SceneObject* layer = nullptr;
    game::Test* test = nullptr;

    // The name is static and outlives the engine, so without this it would carry over into
    // whichever test runs next.
    void TearDown() override { StaticVariable::characterName.reset(); }

    // A scene of `count` listed figures; entry i is named names[i] when given, else "c<i+1>".
    // The first frame (and so the placement) runs at the first tick.
    void build(std::optional<std::string> name, std::size_t count = 18, std::vector<std::string> names = {}) {
        listed.clear();
        restart();
        StaticVariable::characterName.set(std::move(name), *eng);
        eng->physics().setGravity({0, 0});
        addCamera();
        layer = &eng->createObject("figures");
        layer->setLocalScale(0.01f);
        holder = &eng->createObject("arrival");
        holder->setLocalPosition({5, 1, 0});
        holder->setLocalScale(0.01f);
        holder->addComponent<engine::Animator>().setEnabled(false);
        std::vector<engine::ObjectPtr> list;
        for (std::size_t i = 0; i < count; ++i) {
            std::string n = i < names.size() ? names[i] : "c" + std::to_string(i + 1);
            SceneObject& f = eng->createObject(n, layer);
            f.setTag("Player");
            f.setLocalPosition({-800.0f + 90 * static_cast<float>(i), -300, 0});
            f.setLocalScale(0.5f);
            f.addComponent<engine::BoxCollider>().size = {60, 120};
            f.addComponent<engine::RigidBody>();
            f.addComponent<Character>();
            listed.push_back(&f);
            list.push_back(f.shared_from_this());
        }
        test = &eng->createObject("arrival placement").addComponent<game::Test>();
        setSlot("character", list);
        setSlot("parent", holder->shared_from_this());
    }

    void setSlot(const std::string& slotName, engine::SlotValue v) {
        // The qualified name is needed: this helper hides the inherited one, and an unqualified
        // call would not reach it.
        GameEngine::setSlot(*test, slotName, std::move(v));
    }

    // Reads only the Character's enabled flag. That a switched-off Character really ignores a drag
    // is checked by PausedFigureGetsNoDragEvents.
    static bool draggable(SceneObject& f) { return f.getComponent<Character>()->enabled(); }
};

using ArrivalPlacement = ArrivalFixture;

TEST_F(ArrivalPlacement, NamedFigureMovesIntoTheHolderAndIsPausedForThreeSeconds) {
    struct Case {
        const char* name;
        std::size_t index;
    };
    for (const Case& c : {Case{"c1", 0}, Case{"c3", 2}, Case{"c10", 9}, Case{"c12", 11}, Case{"c18", 17}}) {
        build(c.name);
        SceneObject& f = *listed[c.index];
        eng->tick(0);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.parent(), holder);
        EXPECT_EQ(f.localPosition(), (Vec3{0, 0, 0}));
        EXPECT_EQ(f.localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
        EXPECT_TRUE(holder->getComponent<engine::Animator>()->enabled());
        EXPECT_EQ(holder->childCount(), 1u);
        for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(draggable(*listed[i]), i != c.index) << i;
        EXPECT_EQ(StaticVariable::characterName.get(), c.name);  // the name stays after arrival

        eng->run(2.95);
        EXPECT_FALSE(draggable(f));
        eng->run(0.1);
        EXPECT_TRUE(draggable(f));
        EXPECT_EQ(errors(), 0u);
    }
}

// The list position decides, not the object's own name.
TEST_F(ArrivalPlacement, C12PlacesEntry11WhateverItIsCalled) {
    std::vector<std::string> names;
    // The names run from "figure 0" to "figure 17", so a search by object name for "c12" would
    // find nothing.
    for (int i = 0; i < 18; ++i) names.push_back("figure " + std::to_string(i));
    build("c12", 18, names);
    eng->tick(0);
    EXPECT_EQ(listed[11]->parent(), holder);
    EXPECT_EQ(holder->childCount(), 1u);
}

TEST_F(ArrivalPlacement, NamesOutsideC1ToC18PlaceNothing) {
    const std::optional<std::string> names[] = {std::nullopt, "baby", "C3", "c0", "c19", "c03", "c3 ", ""};
    for (const auto& n : names) {
        build(n);
        eng->tick(0);
        eng->run(3.5);
        SCOPED_TRACE(n.value_or("(absent)"));
        EXPECT_EQ(holder->childCount(), 0u);
        EXPECT_FALSE(holder->getComponent<engine::Animator>()->enabled());
        for (SceneObject* f : listed) EXPECT_TRUE(draggable(*f));
        EXPECT_EQ(eng->pendingTimedCalls(), 0u);
        EXPECT_EQ(StaticVariable::characterName.get(), n);
    }
}

TEST_F(ArrivalPlacement, GEtTrueSwitchesEveryListedFigureOn) {
    build("c5");
    // Neither entry is the travelling figure, which is entry 4. They must be on again after three
    // seconds, so GEtTrue covers the whole list and not just the figure that arrived.
    listed[8]->getComponent<Character>()->setEnabled(false);
    listed[17]->getComponent<Character>()->setEnabled(false);
    eng->tick(0);
    eng->run(3.05);
    for (SceneObject* f : listed) EXPECT_TRUE(draggable(*f)) << f->name();
}

TEST_F(ArrivalPlacement, PausedFigureGetsNoDragEvents) {
    build("c2");
    eng->tick(0);
    SceneObject& f = *listed[1];
    Vec3 before = f.worldPosition();
    auto cam = eng->mainCamera();
    // Press, move, one frame, release: a full drag towards (-2, -1), away from the holder at (5,
    // 1). The frames take no time, so all of it falls within the pause.
    eng->pointerDownOn(f);
    eng->pointerMove(cam->worldToScreen({-2, -1, 0}));
    eng->tick(0);
    eng->pointerUp();
    eng->tick(0);
    EXPECT_EQ(f.worldPosition(), before);
    EXPECT_EQ(f.parent(), holder);
}

TEST_F(ArrivalPlacement, ShortListFaultsOnceAndKeepsWhatWasDone) {
    // "c12" needs entry 11 and the list ends at entry 4, so the placement faults before anything
    // is moved.
    build("c12", 5);
    eng->tick(0);
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(holder->childCount(), 0u);

    // The figure it can reach is placed; GEtTrue switches on what the list holds, then faults.
    build("c2", 5);
    // Switched off beforehand, so that finding it on later shows GEtTrue got as far as the last
    // entry before it ran past the end.
    listed[4]->getComponent<Character>()->setEnabled(false);
    eng->tick(0);
    EXPECT_EQ(listed[1]->parent(), holder);
    eng->run(3.05);
    EXPECT_EQ(errors(), 1u);
    for (SceneObject* f : listed) EXPECT_TRUE(draggable(*f)) << f->name();
}

TEST_F(ArrivalPlacement, ListEntryWithoutCharacterFaultsOnce) {
    build("c4");
    // Replace entry 3 with an object that carries no Character.
    SceneObject& bare = eng->createObject("c4");
    // The whole list is handed over again with only entry 3 swapped, and before the first tick, so
    // the placement sees the new one. The real fourth figure keeps its place in the scene but is
    // no longer listed.
    std::vector<engine::ObjectPtr> list;
    for (std::size_t i = 0; i < listed.size(); ++i)
        list.push_back(i == 3 ? bare.shared_from_this() : listed[i]->shared_from_this());
    setSlot("character", list);
    eng->tick(0);
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(bare.parent(), holder);  // the steps before the look-up stay done
}

}  // namespace
}  // namespace arrival_test
