#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// A draggable item of the hand-holding activities: things tagged "Player" and books go into
// hands, the bag named "bag" into overhead slots, and the bags "bag1" to "bag4" through the
// baggage scanner. One class serves them all; the item's name or tag picks its rules.
class ItemInHand1 : public engine::Component, public engine::DragHandler {
public:
    engine::RefList<engine::SceneObject> hand;  // holders; every drag re-opens the empty ones
    engine::RefList<engine::SceneObject> ani;
    engine::RefList<engine::SceneObject> bags;  // scan pictures of "bag1" to "bag4"
    engine::Ref<engine::SceneObject> parent;    // home layer
    engine::Ref<engine::SceneObject> ok;
    engine::Ref<engine::SceneObject> p1;   // drag layer
    engine::Ref<engine::SceneObject> bag;  // the placed look of the item named "bag"
    engine::Ref<engine::RigidBody> rb;
    engine::RefList<engine::ParticleEmitter> eating;
    engine::Ref<engine::AudioSource> take;
    engine::Ref<engine::AudioSource> eat;
    engine::Ref<engine::AudioSource> sound;

    void onDrag() override;
    void onDragEnd() override;
    void onDragBegin() override;
    void onStart() override;
    void onContactBegin(const engine::Contact& contact) override;

    static void describe(engine::ClassInfo<ItemInHand1>& c);

private:
    engine::Vec3 startposition;

    void scanEnd(std::size_t k);
    void Bag1GetTrue();
    void Bag2GetTrue();
    void Bag3GetTrue();
    void Bag4GetTrue();
    void OkGetFalse();
    void GetTrue();
};

}  // namespace game
