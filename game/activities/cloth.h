#pragma once
#include "engine/component.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// A garment of the dressing place: carried by the pointer, let fall, and put on the body it
// touches by its rule table; each of its six holders takes one garment.
class Cloth : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::SceneObject> child;         // carried look
    engine::Ref<engine::SceneObject> parent;        // drag layer
    engine::RefList<engine::SceneObject> chparent;  // garment holders, entries 0 to 5
    engine::RefList<engine::SceneObject> body;      // the body of each holder; its collider is the way in
    engine::Ref<engine::RigidBody> rb;

    void onDrag() override;
    void onDragEnd() override;
    void onDragBegin() override {}
    void onContactBegin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<Cloth>& c);
};

}  // namespace game
