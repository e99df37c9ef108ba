#pragma once
#include "engine/class_wide.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace game {

// Paces interstitials: ShowAd, bound to buttons, asks the ad service for one only once the
// countdown has run out (and one more frame has passed), then starts it again at 30 s.
class AdCaller : public engine::Component {
public:
    static engine::ClassWide<AdCaller> instance;  // never read
    float timeRemaining = 0;
    bool timerIsRunning = false;

    static void describe(engine::ClassInfo<AdCaller>& c);

    void onStart() override;
    void onUpdate() override;

    void ShowAd();

private:
    bool isAdReady = false;
};

}  // namespace game
