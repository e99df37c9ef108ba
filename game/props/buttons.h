#pragma once
#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// Generic prop buttons, second kind: curtains, two plane animations that lock their button for a
// while, pagers, pickers, a carousel of outfits, a swing, links to store pages, and a prop that
// runs water while it is held down. Each click runs the one entry named like the pressed button.
class Buttons : public engine::Component {
public:
    engine::RefList<engine::SceneObject> dress;
    int count = 0;  // the one click counter of every counting entry
    engine::Ref<engine::SceneObject> next;
    engine::Ref<engine::SceneObject> previous;
    engine::Ref<engine::SceneObject> curtain1;
    engine::Ref<engine::SceneObject> curtain2;
    engine::Ref<engine::SceneObject> btn1;
    engine::Ref<engine::SceneObject> btn2;
    engine::Ref<engine::SceneObject> btn3;
    engine::Ref<engine::SceneObject> close;
    engine::Ref<engine::SceneObject> open;
    engine::Ref<engine::SceneObject> open1;
    engine::RefList<engine::SceneObject> item1;
    engine::Ref<engine::AudioSource> curtain;
    engine::Ref<engine::AudioSource> click;
    engine::Ref<engine::ParticleEmitter> water1;

    void OnBtnClick();
    // Pointer down and up on the press-and-release prop.
    void OnBtnDown1();
    void OnBtnup1();

    static void describe(engine::ClassInfo<Buttons>& c);

private:
    void GetTrue();
    void Get1True();
};

}  // namespace game
