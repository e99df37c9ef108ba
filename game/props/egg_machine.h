#pragma once
#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// The egg machine: a turn of the crank ("btn") swings it and, 1.5 s later, brings out the next of
// fifteen eggs; pressing an egg ("egg1".."egg15") opens it into its toy.
class EggMachine : public engine::Component {
public:
    engine::RefList<engine::SceneObject> egg;     // egg K at index K-1; each is its own button
    engine::RefList<engine::SceneObject> toy;     // what egg K opens into
    engine::Ref<engine::SceneObject> eggmachine;  // plays "eggs" at each turn
    engine::Ref<engine::SceneObject> btn;         // the crank, with its button
    int count = 0;                                // turns so far; never lowered
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::ParticleEmitter> particle;

    static void describe(engine::ClassInfo<EggMachine>& c);

    void OnBtnClick();

private:
    void turnCrank();
    void openEgg(int k);

    void EggGetTrue();
};

}  // namespace game
