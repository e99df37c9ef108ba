#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// The first kind of draggable figure: carried by the finger, released to fall, and placed by its
// contact rules into seats, rides, the lift and the flight.
class Character : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::SceneObject> Parent;  // drag layer
    engine::Ref<engine::SceneObject> grid;    // panel grid: "grid1" / "grid2"
    engine::Ref<engine::SceneObject> objec;   // the panel
    engine::Ref<engine::SceneObject> bg;      // panel background: "bg1" / "bg2"
    engine::Ref<engine::SceneObject> back;    // the panel's back button
    engine::Ref<engine::SceneObject> slide1;
    engine::Ref<engine::SceneObject> slide2;
    engine::Ref<engine::SceneObject> jump;  // the trampoline
    engine::Ref<engine::SceneObject> jumpcharacter;
    engine::Ref<engine::SceneObject> studio;
    engine::Ref<engine::SceneObject> photo;
    engine::Ref<engine::SceneObject> jumper1;  // "small jumper1" / "small jumper2"
    engine::Ref<engine::SceneObject> jumperch1;
    engine::Ref<engine::SceneObject> slidech1;
    engine::Ref<engine::SceneObject> slidech2;
    engine::Ref<engine::SceneObject> slidech3;
    engine::Ref<engine::SceneObject> side1;
    engine::Ref<engine::SceneObject> side2;
    engine::Ref<engine::SceneObject> UpAndDown;  // the seesaw beam
    engine::Ref<engine::SceneObject> BED;
    engine::Ref<engine::SceneObject> CHAIR;
    engine::Ref<engine::SceneObject> flyingscene;
    engine::Ref<engine::SceneObject> flyingch;
    engine::Ref<engine::SceneObject> dreamchair;
    engine::Ref<engine::SceneObject> dream;
    engine::Ref<engine::SceneObject> eyesight;
    engine::Ref<engine::SceneObject> liftch;     // lift cabin
    engine::RefList<engine::SceneObject> seats;  // 17 seat holders
    engine::Ref<engine::RigidBody> rb;
    int count = 0;
    engine::Ref<engine::AudioSource> click;

    static void describe(engine::ClassInfo<Character>& c);

    void OnbtnClick();

    void onDrag() override;
    void onDragEnd() override;
    void onContactBegin(const engine::Contact& contact) override;

private:
    void closePanel();
    bool snapInto(const engine::Ref<engine::SceneObject>& holder);
    void leaveByLift(const char* sceneTarget);
    void sitOnChairOrBed();
    void sitOnSeesaw(const engine::Ref<engine::SceneObject>& side, float beamDegrees);
    void sitInDreamChair();
    void sitOn(const engine::Ref<engine::SceneObject>& seat, engine::Vec3 position, float scale);
    void rideFirstSet(const engine::Ref<engine::SceneObject>& rideDouble, const char* target);
    void rideSecondSet(const engine::Ref<engine::SceneObject>& rideDouble, engine::Vec3 position, const char* target,
                       double seconds);
    void bounceOnTrampoline();
    void takeFlight();

    void GetTrue();
    void Get1True();
    void Get2True();
    void SlideCharacterFalse();
    void Slide2CharacterFalse();
    void Slide3CharacterFalse();
    void Scene1GetTrue();
    void Scene2GetTrue();
    void OutDoorSceneGetTrue();
};

}  // namespace game
