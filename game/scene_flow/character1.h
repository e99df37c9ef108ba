/*
 * Declares a component that takes part in both dragging and physics contacts and reaches its scene
 * objects through public references. Picking the figure up does nothing of its own; movement,
 * release and contact each have a hook, and OnbtnClick is a separate entry for clicks. The hooks
 * share this instance's references and counters, so a change made in one is seen by the next.
 */
#pragma once
#include "engine/component.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// The second kind of figure: carried by the pointer, seated by its contact rules, and the
// owner of the figure picker's click handler.
class Character1 : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::SceneObject> Parent;   // home layer
    engine::Ref<engine::SceneObject> Parent1;  // drag layer
    engine::Ref<engine::SceneObject> sitting;
    engine::Ref<engine::SceneObject> stand;
    engine::Ref<engine::SceneObject> icon;
    engine::Ref<engine::SceneObject> normal;
    engine::Ref<engine::SceneObject> smile;
    engine::Ref<engine::SceneObject> shock;
    engine::Ref<engine::SceneObject> angry;
    engine::Ref<engine::SceneObject> sad;
    engine::Ref<engine::SceneObject> boygrid;
    engine::Ref<engine::SceneObject> girlgrid;
    engine::Ref<engine::SceneObject> baby1grid;
    engine::Ref<engine::SceneObject> baby2grid;
    engine::Ref<engine::SceneObject> main;
    engine::Ref<engine::SceneObject> back;
    engine::Ref<engine::SceneObject> stair;
    engine::Ref<engine::SceneObject> liftani;
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::SceneObject> item1;
    engine::Ref<engine::SceneObject> item2;
    engine::Ref<engine::SceneObject> item3;
    engine::Ref<engine::SceneObject> item4;
    engine::Ref<engine::SceneObject> icon1;
    engine::Ref<engine::SceneObject> icon2;
    engine::Ref<engine::SceneObject> icon3;
    engine::Ref<engine::SceneObject> icon4;
    engine::Ref<engine::SceneObject> scaner;
    engine::Ref<engine::SceneObject> lines;
    engine::Ref<engine::SceneObject> flyingscene;
    engine::Ref<engine::SceneObject> flyingch;
    engine::Ref<engine::SceneObject> studio;
    engine::Ref<engine::SceneObject> photo;
    engine::Ref<engine::SceneObject> hover1;
    engine::Ref<engine::SceneObject> hover2;
    engine::Ref<engine::SceneObject> hover3;
    engine::Ref<engine::SceneObject> BED;
    engine::Ref<engine::SceneObject> CHAIR;
    engine::Ref<engine::SceneObject> BED1;
    engine::Ref<engine::SceneObject> CHAIR1;
    engine::Ref<engine::SceneObject> BED2;
    engine::Ref<engine::SceneObject> CHAIR2;
    // A list, unlike the single references around it; it differs from CHAIR only in letter case,
    // so take care when searching or renaming.
    engine::RefList<engine::SceneObject> chair;
    // The six counters start at zero and belong to the instance, not the class, so two figures
    // count separately.
    int count = 0;
    int count1 = 0;
    int count2 = 0;
    int count3 = 0;
    int count4 = 0;
    int count5 = 0;

    // Empty on purpose of the interface: a drag needs no preparation, and the first change can
    // come with onDrag.
    void onDragBegin() override {}
    void onDrag() override;
    void onDragEnd() override;
    void onContactBegin(const engine::Contact& contact) override;
    void OnbtnClick();

    // Static because it registers the class as a whole, before any particular instance matters.
    static void describe(engine::ClassInfo<Character1>& c);

private:
    void OutDoorSceneGetTrue();
    void SceneGetTRue();
    void SceneGetTRue1();
};

}  // namespace game
