#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// A cleaning tool: the sponge "spunch" soaps the plane, the shower rinses soap and dust away, the
// drill fills the holes. The tool is seen only while it is carried. Its two button methods move
// the tool icon in and out.
class PlaneCleaning : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::SceneObject> bubble;  // shared by the sponge and the shower
    engine::Ref<engine::SceneObject> dust;
    engine::Ref<engine::SceneObject> icon;  // with the animator states "icon" and "icon1"
    engine::Ref<engine::SceneObject> btn;
    int cnt1 = 0;  // sponge strokes
    int cnt2 = 0;  // shower strokes
    int cnt3 = 0;  // drill strokes, across holes; back to 0 with each hole filled

    void onDrag() override;
    void onDragEnd() override;
    void onDragBegin() override {}
    void onContactBegin(const engine::Contact& contact) override;
    void onbtnclick1();
    void onbtnclick2();

    static void describe(engine::ClassInfo<PlaneCleaning>& c);
};

}  // namespace game
