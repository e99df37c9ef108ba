#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// The hub's buttons: loads the places by name, opens the game's store pages, and works the doors,
// the two prop pairs, the car and the cash machine of the hub.
class BTN : public engine::Component {
public:
    engine::Ref<engine::SceneObject> door1;  // "close" / "open" switch only its image
    engine::Ref<engine::SceneObject> door2;
    engine::Ref<engine::SceneObject> open1;
    engine::Ref<engine::SceneObject> open2;
    engine::Ref<engine::SceneObject> close1;
    engine::Ref<engine::SceneObject> close2;
    engine::Ref<engine::SceneObject> car;         // animator states "car" and "car1"
    engine::Ref<engine::SceneObject> btn;         // shown 3 s after "btn", hidden 2 s after "Buttoncar"
    engine::RefList<engine::SceneObject> dollar;  // the cash machine's eight notes
    int count = 0;                                // notes paid out this visit; never reset
    engine::Ref<engine::AudioSource> atm;
    engine::Ref<engine::AudioSource> sound;  // the car's

    static void describe(engine::ClassInfo<BTN>& c);

    void onStart() override;

    void OnBtnClick();

private:
    void load(const char* scene);
    void payOut();
    void showInterstitial();
    void CarGetTrue();
    void CarGet1True();
};

}  // namespace game
