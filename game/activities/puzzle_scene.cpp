/*
 * Places a puzzle piece when it touches the slot that bears its own name: the piece is hidden and
 * the slot's picture switched on.
 */
#include "game/activities/puzzle_scene.h"

#include <string>

#include "game/shared/mechanics.h"

namespace game {

namespace {
using engine::SceneObject;
constexpr int kPieces = 18;  // "puzzle1" to "puzzle18"
}  // namespace

void PuzzleScene::describe(engine::ClassInfo<PuzzleScene>& c) {
    c.slot("puzzle", &PuzzleScene::puzzle)
        .slot("full1", &PuzzleScene::full1)
        .slot("full2", &PuzzleScene::full2)
        .slot("full3", &PuzzleScene::full3);
}

void PuzzleScene::onDragEnd() { setBoxCollider(object(), true); }

// Nothing counts the placed pieces: the puzzle has no completion.
void PuzzleScene::onContactBegin(const engine::Contact& contact) {
    SceneObject& self = object();
    SceneObject& other = contact.other();
    for (int n = 1; n <= kPieces; ++n) {
        const std::string name = "puzzle" + std::to_string(n);
        // Piece and slot share a name, so "puzzle7" meeting "puzzle7" switches on puzzle[6]. The
        // picture comes from the list, not from the object touched, so the list must be in number
        // order.
        if (self.name() == name && other.name() == name) {
            self.hide();
            setImage(*puzzle[n - 1], true);
        }
    }
}

}  // namespace game
