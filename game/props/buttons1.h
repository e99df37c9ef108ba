#pragma once
#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// Generic prop buttons, first kind: one click handler that many buttons of a prop share. It
// recognises the pressed button by its name (two entries: by its tag) and works the prop's
// slots as that entry prescribes; a scene binds only the buttons whose entries it wants.
class Buttons1 : public engine::Component {
public:
    engine::Ref<engine::SceneObject> close;
    engine::Ref<engine::SceneObject> open;
    engine::Ref<engine::SceneObject> open1;
    engine::Ref<engine::SceneObject> open2;
    engine::Ref<engine::SceneObject> open3;
    engine::RefList<engine::SceneObject> item1;
    engine::RefList<engine::SceneObject> item2;
    engine::RefList<engine::SceneObject> item3;
    int count = 0;  // the one click counter of every counting entry
    engine::Ref<engine::AudioSource> sound1;

    void OnBtnClick();

    static void describe(engine::ClassInfo<Buttons1>& c);

private:
    void ScreenBtnGetTrue();
    void PipeGEtFalse();
    void FlyingGETTRye();
};

}  // namespace game
