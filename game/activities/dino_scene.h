#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// A piece of the lock-and-picture board: carried under its drag layer, let fall under its home
// layer, and on contact hidden or fixed while it shows and hides the board's objects.
class DinoScene : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::SceneObject> parent;   // home layer
    engine::Ref<engine::SceneObject> parent1;  // drag layer
    engine::Ref<engine::SceneObject> lock1;
    engine::Ref<engine::SceneObject> lock2;
    engine::Ref<engine::SceneObject> lock3;
    engine::Ref<engine::SceneObject> layer;
    engine::Ref<engine::RigidBody> rb;
    engine::RefList<engine::SceneObject> puzzle;  // never read
    engine::Vec3 startposition;                   // never read

    void onDrag() override;
    void onDragEnd() override;
    void onDragBegin() override {}
    void onContactBegin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<DinoScene>& c);

private:
    void LayerGetTrue();
    void HammerGetFalse();
};

}  // namespace game
