#include "game/scene_flow/loading.h"

namespace game {

namespace {

constexpr double kPanelSeconds = 4.0;

}  // namespace

void Loading::describe(engine::ClassInfo<Loading>& c) {
    c.slot("loadingpenal", &Loading::loadingpenal).slot("gameplay", &Loading::gameplay);
}

void Loading::onStart() { startRoutine(loadingScene()); }

engine::Routine Loading::loadingScene() {
    co_await engine::wait(kPanelSeconds);
    loadingpenal->hide();
    gameplay->show();
}

}  // namespace game
