/*
 * Answers presses on the board and the laptop screens: one handler plays the board's state with
 * its sound, the other two swap which laptop object is shown.
 */
#include "game/props/new_scene.h"

#include "game/shared/mechanics.h"

namespace game {

void NewScene::describe(engine::ClassInfo<NewScene>& c) {
    c.slot("t1", &NewScene::t1)
        .slot("t2", &NewScene::t2)
        .slot("laptop1", &NewScene::laptop1)
        .slot("laptop2", &NewScene::laptop2)
        .slot("anuncement", &NewScene::anuncement)
        .method("OnBtnClick", &NewScene::OnBtnClick)
        .method("OnBtnscreen1", &NewScene::OnBtnscreen1)
        .method("OnBtnscreen2", &NewScene::OnBtnscreen2);
}

// A press while an announcement runs starts it again.
void NewScene::OnBtnClick() {
    playState(t1, "t1");
    anuncement->play();
}

// Sets both objects outright, so a repeated press changes nothing further; OnBtnscreen2 is the
// exact reverse.
void NewScene::OnBtnscreen1() {
    laptop1->hide();
    laptop2->show();
}

void NewScene::OnBtnscreen2() {
    laptop2->hide();
    laptop1->show();
}

}  // namespace game
