#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// Arrival placement: puts the figure named by StaticVariable::characterName into the arrival
// holder and keeps the scene's figures from being dragged for a while.
class Test : public engine::Component {
public:
    engine::RefList<engine::SceneObject> character;  // the figures "c1".."c18", in name order
    engine::Ref<engine::SceneObject> parent;         // the arrival holder, with an animator

    static void describe(engine::ClassInfo<Test>& c);

    void onStart() override;

private:
    void GEtTrue();
};

}  // namespace game
