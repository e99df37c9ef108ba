#pragma once
#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// One scene's props, one handler a button: the coffee machine, the curtain, the character grid and
// the ticket machine, whose screen pages through four pages and issues the ticket of the page shown.
class scene1 : public engine::Component {
public:
    int count = 0;                                  // the screen's page: 0 for `text`, 1 to 3 for `t1` to `t3`
    int count1 = 0;                                 // unused
    engine::Ref<engine::SceneObject> closecurtain;  // the curtain, with an animator
    engine::Ref<engine::SceneObject> opencurtain;   // shown once the curtain has closed
    engine::Ref<engine::SceneObject> grid;          // the character grid, with an animator
    engine::Ref<engine::SceneObject> chbutton1;     // unused
    engine::Ref<engine::SceneObject> chbutton2;     // shown while the grid is open
    engine::Ref<engine::SceneObject> Atmnxtbutton;
    engine::Ref<engine::SceneObject> Atmpreviousbutton;
    engine::Ref<engine::SceneObject> t1;  // screen pages 1 to 3: blue, red, green ticket
    engine::Ref<engine::SceneObject> t2;
    engine::Ref<engine::SceneObject> t3;
    engine::Ref<engine::SceneObject> text;  // screen page 0
    engine::Ref<engine::SceneObject> blu;   // ticket outputs, with animators
    engine::Ref<engine::SceneObject> rd;
    engine::Ref<engine::SceneObject> gren;
    engine::Ref<engine::SceneObject> blueticket;
    engine::Ref<engine::SceneObject> redticket;
    engine::Ref<engine::SceneObject> greenticket;
    engine::Ref<engine::SceneObject> face1;  // face1 to f3: unused
    engine::Ref<engine::SceneObject> face2;
    engine::Ref<engine::SceneObject> face3;
    engine::Ref<engine::SceneObject> f1;
    engine::Ref<engine::SceneObject> f2;
    engine::Ref<engine::SceneObject> f3;
    engine::Ref<engine::SceneObject> btn;  // shown while the coffee machine is on
    engine::Ref<engine::AudioSource> curtain;
    engine::Ref<engine::AudioSource> atm;
    engine::Ref<engine::AudioSource> coffee;
    engine::Ref<engine::ParticleEmitter> cofe;

    static void describe(engine::ClassInfo<scene1>& c);

    void onStart() override;

    void OnBtnClick1();
    void OnBtnClick2();
    void closecrtnbtn();
    void opncrtnbtn();
    void chbtn1();
    void chbtn2();
    void atmnxtbtn();
    void atmprivsbtn();
    void okbtn();

private:
    void opntru();
    void btnfls();
};

}  // namespace game
