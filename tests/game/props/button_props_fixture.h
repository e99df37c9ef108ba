#pragma once
// A prop-button component on a small scene built in code: every object slot holds an object with
// an animator (switched off), a UI button (on) and a box collider, named after its slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "tests/game/game_engine.h"

namespace button_props {

using engine::Animator;
using engine::AudioSource;
using engine::Button;
using engine::SceneObject;

class PropFixture : public ::testing::Test, protected gametest::GameEngine {
protected:
    std::map<std::string, SceneObject*> objects;  // by slot ("close", "item1[3]")
    std::map<std::string, SceneObject*> buttons;  // by name and tag
    std::map<std::string, AudioSource*> sounds;   // by slot
    SceneObject* host = nullptr;
    engine::Component* component = nullptr;
    std::function<int()> counter;  // the component's click counter

    // A fresh engine with the component of type T on a host object.
    template <class T>
    T& startWith() {
        objects.clear();
        buttons.clear();
        sounds.clear();
        restart();
        host = &eng->createObject("prop");
        T& c = host->addComponent<T>();
        component = &c;
        counter = [&c] { return c.count; };
        return c;
    }

    SceneObject& add(const std::string& slot) {
        SceneObject& o = eng->createObject(slot + " object");
        o.addComponent<Animator>().setEnabled(false);
        o.addComponent<Button>();
        o.addComponent<engine::BoxCollider>();
        objects[slot] = &o;
        return o;
    }
    void fill(const std::string& slot) { set(slot, add(slot).shared_from_this()); }
    void fillList(const std::string& slot, std::size_t n) {
        std::vector<engine::ObjectPtr> list;
        for (std::size_t i = 0; i < n; ++i)
            list.push_back(add(slot + "[" + std::to_string(i) + "]").shared_from_this());
        set(slot, list);
    }
    AudioSource& addSound(const std::string& slot) {
        SceneObject& o = eng->createObject(slot + " source");
        AudioSource& a = o.addComponent<AudioSource>();
        sounds[slot] = &a;
        set(slot, std::static_pointer_cast<engine::Component>(a.shared_from_this()));
        return a;
    }

    // Fills a slot the way the scene loader does, by its registered name.
    void set(const std::string& slot, engine::SlotValue value) { setSlot(*component, slot, std::move(value)); }

    // Presses a UI button of this name and tag, bound to the component's click handler.
    void press(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject*& b = buttons[name + "\n" + tag];
        if (!b) {
            b = &eng->createObject(name);
            b->setTag(tag);
            b->rect = engine::Rect{0, 0, 10, 10};
            b->addComponent<Button>().onClick.push_back(
                {engine::Ref<engine::Component>(component->shared_from_this()), "OnBtnClick"});
        }
        ASSERT_TRUE(eng->click(*b)) << name;
        eng->tick(0);
    }
    void pressTimes(const std::string& name, int n) {
        for (int i = 0; i < n; ++i) press(name);
    }

    SceneObject& at(const std::string& slot) { return *objects.at(slot); }
    bool shown(const std::string& slot) { return at(slot).activeSelf(); }
    Animator& animator(const std::string& slot) { return *at(slot).getComponent<Animator>(); }
    bool animatorOn(const std::string& slot) { return animator(slot).enabled(); }
    bool buttonOn(const std::string& slot) { return at(slot).getComponent<Button>()->enabled(); }
    // Shows or hides the objects of these slots.
    void setShown(std::initializer_list<const char*> slots, bool on) {
        for (const char* s : slots) at(s).setActive(on);
    }

    // What a click changed, one line a change ("open shown", "close plays clock", "count 1",
    // "sound1 started", "timed call"), sorted.
    struct State {
        std::map<std::string, std::vector<std::string>> objects;
        std::map<std::string, std::pair<bool, int>> sounds;
        int count = 0;
        std::size_t calls = 0;
    };
    State state() {
        State s;
        s.count = counter();
        s.calls = eng->pendingTimedCalls();
        for (const auto& [slot, o] : objects) {
            auto& v = s.objects[slot];
            v.push_back(o->activeSelf() ? "shown" : "hidden");
            v.push_back(std::string("button ") + (o->getComponent<Button>()->enabled() ? "on" : "off"));
            v.push_back(std::string("animator ") + (o->getComponent<Animator>()->enabled() ? "on" : "off"));
            v.push_back(std::string("box collider ") +
                        (o->getComponent<engine::BoxCollider>()->enabled() ? "on" : "off"));
            for (const auto& st : o->getComponent<Animator>()->history()) v.push_back("plays " + st);
        }
        for (const auto& [slot, a] : sounds) s.sounds[slot] = {a->isPlaying(), a->playCount()};
        return s;
    }
    static std::vector<std::string> changes(const State& before, const State& after) {
        std::vector<std::string> out;
        for (const auto& [slot, now] : after.objects) {
            const auto& was = before.objects.at(slot);
            for (std::size_t i = 0; i < now.size(); ++i)
                if (i >= was.size() || now[i] != was[i]) out.push_back(slot + " " + now[i]);
        }
        for (const auto& [slot, now] : after.sounds) {
            const auto& was = before.sounds.at(slot);
            for (int i = was.second; i < now.second; ++i) out.push_back(slot + " started");
            if (was.first && !now.first) out.push_back(slot + " stopped");
        }
        if (after.count != before.count) out.push_back("count " + std::to_string(after.count));
        for (std::size_t i = before.calls; i < after.calls; ++i) out.push_back("timed call");
        std::sort(out.begin(), out.end());
        return out;
    }
    // Presses the button and tells what changed.
    std::vector<std::string> clickChanges(const std::string& name, const std::string& tag = "Untagged") {
        State before = state();
        press(name, tag);
        return changes(before, state());
    }
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

}  // namespace button_props
