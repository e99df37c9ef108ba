#pragma once
#include "engine/class_wide.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace game {

// Shows the basketball score on the text element of its own object, every frame.
class ScoreText : public engine::Component {
public:
    // One score for the whole run: 0 at launch, kept across scene loads, never stored.
    static engine::ClassWideValue<int> scorevalue;

    static void describe(engine::ClassInfo<ScoreText>& c);

    void onStart() override;
    void onUpdate() override;

private:
    engine::Ref<engine::Text> Goal;
};

}  // namespace game
