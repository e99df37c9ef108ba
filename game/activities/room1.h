#pragma once
#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// A piece of the letter board: a letter tile "a" to "z" that goes onto its capital, or the
// brush that takes a colour from a pot and paints the board. Let go, a piece goes home.
class Room1 : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::SceneObject> white1;  // brush tips
    engine::Ref<engine::SceneObject> red1;
    engine::Ref<engine::SceneObject> green1;
    engine::Ref<engine::SceneObject> black1;
    engine::Ref<engine::SceneObject> yellow1;
    engine::Ref<engine::SceneObject> blue1;
    engine::Ref<engine::SceneObject> white2;  // colour layers of the board; no stroke uses white2
    engine::Ref<engine::SceneObject> red2;
    engine::Ref<engine::SceneObject> green2;
    engine::Ref<engine::SceneObject> black2;
    engine::Ref<engine::SceneObject> yellow2;
    engine::Ref<engine::SceneObject> blue2;
    int count1 = 0;  // stroke counters: red, green, black, yellow, blue
    int count2 = 0;
    int count3 = 0;
    int count4 = 0;
    int count5 = 0;
    engine::Ref<engine::AudioSource> sound;  // a tile meets its target

    void onDrag() override;
    void onDragEnd() override;
    void onDragBegin() override {}
    void onContactBegin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<Room1>& c);
};

}  // namespace game
