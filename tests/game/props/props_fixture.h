#pragma once
// Prop scenes built from small scene files: JSON written by the test, loaded through the scene
// loader, so slots and button bindings are wired exactly as the shipped pack wires them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/scene_file.h"
#include "engine/ui.h"
#include "tests/game/game_engine.h"

namespace props_test {

using nlohmann::json;

inline json ref(const std::string& id) { return {{"ref", id}}; }
inline json ref(const std::string& id, const std::string& component) { return {{"ref", id}, {"component", component}}; }
inline json refs(const std::vector<std::string>& ids) {
    json list = json::array();
    for (const auto& id : ids) list.push_back(ref(id));
    return list;
}
// A UI button whose click calls `method` of the first `component` on the object `target`.
inline json button(const std::string& target, const std::string& component, const std::string& method) {
    return {
        {"type", "Button"},
        {"slots", {{"onClick", json::array({{{"target", target}, {"component", component}, {"method", method}}})}}}};
}
inline json component(const std::string& type) { return {{"type", type}}; }
// Lists are vectors, not JSON initializer lists, which take a list of one for a copy of that one.
inline json object(const std::string& name, const std::vector<json>& components = {}, bool active = true) {
    json o = {{"name", name}, {"rect", {0, 0, 10, 10}}};
    if (!active) o["active"] = false;
    if (!components.empty()) o["components"] = components;
    return o;
}

class PropsFixture : public ::testing::Test, protected gametest::GameEngine {
protected:
    // A fresh engine with a scene of these objects loaded and its first frame run (at scene time 0).
    void build(const std::vector<json>& objects) { buildText(json{{"objects", objects}}.dump()); }
    void buildText(const std::string& sceneFile) {
        restart();
        auto built = engine::buildScene(*eng, sceneFile, "props.json");
        ASSERT_TRUE(built.ok()) << built.error;
        eng->adopt(built.roots);
        eng->tick(0);
    }

    engine::SceneObject& at(const std::string& name) {
        auto r = eng->find(name, false);
        if (r.empty()) throw std::runtime_error("no object named " + name);
        return *r;
    }
    // Clicks a button directly (Engine::click), whatever covers it: its press, release and click
    // bindings all run in one frame of no time, where a finger's tap takes a frame for the press
    // and one for the release, and reaches the button only where nothing covers it. A hidden or
    // switched-off button takes no click (false).
    bool press(const std::string& name) {
        bool took = eng->click(at(name));
        eng->tick(0);
        return took;
    }
    // One frame that brings scene time to t.
    void until(double t) { eng->tick(t - eng->time()); }

    engine::Animator& animator(const std::string& name) { return *at(name).getComponent<engine::Animator>(); }
    engine::AudioSource& audio(const std::string& name) { return *at(name).getComponent<engine::AudioSource>(); }
    engine::ParticleEmitter& particles(const std::string& name) {
        return *at(name).getComponent<engine::ParticleEmitter>();
    }
    bool buttonOn(const std::string& name) { return at(name).getComponent<engine::Button>()->enabled(); }
    bool shown(const std::string& name) { return at(name).activeInHierarchy(); }
};

}  // namespace props_test
