#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// A piece of the 18-piece picture puzzle. Another component of the piece carries it; this one
// only lets it touch again when it is let go and places it when it meets its slot.
class PuzzleScene : public engine::Component, public engine::DragHandler {
public:
    engine::RefList<engine::SceneObject> puzzle;  // slot pictures: entry N-1 for piece "puzzleN"
    engine::Ref<engine::SceneObject> full1;       // never read
    engine::Ref<engine::SceneObject> full2;       // never read
    engine::Ref<engine::SceneObject> full3;       // never read

    void onDrag() override {}
    void onDragEnd() override;
    void onContactBegin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<PuzzleScene>& c);
};

}  // namespace game
