#include "game/ads/ad_caller.h"

#include "engine/engine.h"
#include "game/ads/ad_manager.h"

namespace game {

namespace {
constexpr float kPause = 30;  // seconds between two interstitials asked for
}

engine::ClassWide<AdCaller> AdCaller::instance;

void AdCaller::describe(engine::ClassInfo<AdCaller>& c) {
    c.slot("timeRemaining", &AdCaller::timeRemaining)
        .slot("timerIsRunning", &AdCaller::timerIsRunning)
        .method("ShowAd", &AdCaller::ShowAd);
}

void AdCaller::onStart() { instance.set(*this); }

// The frame that brings the countdown to 0 does not make it ready; the next one does.
void AdCaller::onUpdate() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0)
        timeRemaining -= static_cast<float>(engine().frameTime());
    else
        isAdReady = true;
}

// The countdown starts again whether an interstitial was shown or not.
void AdCaller::ShowAd() {
    if (!isAdReady) return;
    if (auto* ads = AdManager::instance.get()) ads->ShowInterstialAd();
    timerIsRunning = true;
    isAdReady = false;
    timeRemaining = kPause;
}

}  // namespace game
