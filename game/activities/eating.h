#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// The juice glass and the food of the feeding activity: the glass takes the juice of the fruit
// it touches and is drunk at the face; food is eaten there. It moves nothing: another component
// on the same object carries it.
class Eating : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::AudioSource> eat;
    engine::Ref<engine::SceneObject> fried;
    engine::Ref<engine::SceneObject> apple;  // the glass's fillings, one shown at a time
    engine::Ref<engine::SceneObject> grapes;
    engine::Ref<engine::SceneObject> mango;
    engine::Ref<engine::ParticleEmitter> particle1;
    engine::Ref<engine::ParticleEmitter> particle2;
    engine::Ref<engine::ParticleEmitter> particle3;

    void onDrag() override {}
    void onDragEnd() override {}
    void onContactBegin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<Eating>& c);

private:
    engine::Vec3 startposition;
};

}  // namespace game
