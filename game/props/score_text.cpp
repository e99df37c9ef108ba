#include "game/props/score_text.h"

#include <string>

namespace game {

engine::ClassWideValue<int> ScoreText::scorevalue{0};

void ScoreText::describe(engine::ClassInfo<ScoreText>&) {}

void ScoreText::onStart() {
    Goal = getComponent<engine::Text>();
    // Without a text there is nothing to show: the component switches itself off and reads the
    // empty reference once, so the fault is one error line rather than one every frame.
    if (Goal.empty()) {
        setEnabled(false);
        Goal.get();
    }
}

void ScoreText::onUpdate() { Goal->text = " " + std::to_string(scorevalue.get()); }

}  // namespace game
