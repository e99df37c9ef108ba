#pragma once
#include <string>

#include "engine/class_wide.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "platform/ad_network.h"

namespace game {

// The medium-rectangle banner (300 x 250, bottom-left): loaded hidden as soon as a scene with a
// BigBanner starts, shown while a panel with a BigBannerHandler is open. Reached through
// `instance`, which, like the ad service's, names the last registered one also after its scene
// is gone, and is null until one has registered in this run.
class BigBanner : public engine::Component {
public:
    static engine::ClassWide<BigBanner> instance;
    std::string bannerID = "ca-app-pub-3940256099942544/6300978111";

    static void describe(engine::ClassInfo<BigBanner>& c);

    void onCreate() override;
    void onStart() override;

    // Destroys the current big banner and requests a new one, left hidden.
    void RequestBanner();
    // Shows the big banner, or, when there is none and "RemoveAds" is 0, requests one (left hidden).
    void bannerBigBannerShow();
    void bannerBigBannerHide();

private:
    static engine::ClassWide<platform::BannerView> bannerView;

    void ListenToAdEvents();
};

}  // namespace game
