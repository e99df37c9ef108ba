#include "game/scene_flow/loading.h"

#include "game/ads/ad_manager.h"

namespace game {

namespace {

constexpr double kPanelSeconds = 4.0;

}  // namespace

void Loading::describe(engine::ClassInfo<Loading>& c) {
    c.slot("loadingpenal", &Loading::loadingpenal).slot("gameplay", &Loading::gameplay);
}

// The banner requests are skipped while no ad service has registered in this run.
void Loading::onStart() {
    startRoutine(loadingScene());
    if (auto* ads = AdManager::instance.get()) ads->bannerHide();
}

engine::Routine Loading::loadingScene() {
    co_await engine::wait(kPanelSeconds);
    loadingpenal->hide();
    gameplay->show();
    if (auto* ads = AdManager::instance.get()) ads->bannerShow();
}

}  // namespace game
