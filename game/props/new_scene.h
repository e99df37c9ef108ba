#pragma once
#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// The announcement board and its two laptop screens, one handler a button.
class NewScene : public engine::Component {
public:
    engine::Ref<engine::SceneObject> t1;  // the board, with an animator
    engine::Ref<engine::SceneObject> t2;  // unused
    engine::Ref<engine::SceneObject> laptop1;
    engine::Ref<engine::SceneObject> laptop2;
    engine::Ref<engine::AudioSource> anuncement;

    static void describe(engine::ClassInfo<NewScene>& c);

    void OnBtnClick();
    void OnBtnscreen1();
    void OnBtnscreen2();
};

}  // namespace game
