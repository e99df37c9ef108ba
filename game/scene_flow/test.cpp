#include "game/scene_flow/test.h"

#include <string>

#include "game/scene_flow/character.h"
#include "game/scene_flow/static_variable.h"
#include "game/shared/mechanics.h"

namespace game {

namespace {
constexpr int kFigures = 18;
}

void Test::describe(engine::ClassInfo<Test>& c) {
    c.slot("character", &Test::character).slot("parent", &Test::parent).method("GEtTrue", &Test::GEtTrue);
}

void Test::onStart() {
    for (int n = 1; n <= kFigures; ++n) {
        if (StaticVariable::characterName.get() != "c" + std::to_string(n)) continue;
        const auto& figure = character[n - 1];
        figure->setParent(parent);
        figure->setLocalPosition({0, 0, 0});
        figure->setLocalScale(0.8f);
        setAnimator(parent, true);
        setComponentEnabled<Character>(figure, false);
        invoke("GEtTrue", 3);
    }
}

// Switches every listed figure back on, not only the one that arrived.
void Test::GEtTrue() {
    for (int k = 0; k < kFigures; ++k) setComponentEnabled<Character>(character[k], true);
}

}  // namespace game
