#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

namespace game {

// The loading screen: the panel stays up for four seconds with the small banner hidden, then gives
// way to the scene's gameplay root and the banner comes back.
class Loading : public engine::Component {
public:
    engine::Ref<engine::SceneObject> loadingpenal;
    engine::Ref<engine::SceneObject> gameplay;

    static void describe(engine::ClassInfo<Loading>& c);

    void onStart() override;

private:
    // Ends without its second step when this component's object is destroyed during the wait.
    engine::Routine loadingScene();
};

}  // namespace game
