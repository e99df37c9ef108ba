#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/class_wide.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "platform/ad_network.h"

namespace game {

// The ad service: starts the ad network with every request child-directed, owns the small banner,
// and keeps one interstitial and one rewarded ad loaded, each replaced after it closed or failed
// to open. Other components reach it only through `instance`:
//
//   if (auto* ads = AdManager::instance.get()) ads->ShowInterstialAd();
//
// which is null until an ad service has registered in this run, and names the last registered
// one afterwards, also once its scene is gone: calls through it keep acting on the ads, which
// outlive every scene, with that component's identifiers and position.
class AdManager : public engine::Component {
public:
    std::string bannerID = "ca-app-pub-3940256099942544/6300978111";
    std::string interstitialID = "ca-app-pub-3940256099942544/1033173712";
    std::string rewardID = "ca-app-pub-3940256099942544/5224354917";
    platform::AdPosition adPosition = platform::AdPosition::Top;
    platform::AdSize adSize;  // nothing reads or writes it

    static engine::ClassWide<AdManager> instance;

    static void describe(engine::ClassInfo<AdManager>& c);

    void onCreate() override;
    void onStart() override;

    // The small banner: shown, or created (loaded and shown) when there is none and "RemoveAds" is 0.
    void bannerShow();
    void bannerHide();
    // Destroys the small banner if there is one and creates, loads and shows a new one.
    void RequestBanner();
    void RequestInterstitial();
    void RequesRewardAd();
    // Shows the loaded interstitial, or logs that none is ready.
    void ShowInterstialAd();
    // Shows the loaded rewarded ad; its reward goes to the pending reward target. Silent when none is ready.
    void ShowRewardAd();

private:
    static std::optional<bool> _isInitialized;  // never read
    static engine::ClassWide<platform::BannerView> bannerView;
    static engine::ClassWide<platform::InterstitialAd> interstitial;
    static engine::ClassWide<platform::RewardedAd> rewardedAd;
    platform::AdRequest interstitialrequest;   // never read
    static platform::AdRequest requestReward;  // never read

    void ListenToAdEvents();
    void OnInitialized(const std::optional<platform::StartStatus>& status);
    void OnInterstitialLoaded(std::shared_ptr<platform::InterstitialAd> ad,
                              const std::optional<platform::AdError>& error);
    void OnRewardedLoaded(std::shared_ptr<platform::RewardedAd> ad, const std::optional<platform::AdError>& error);
    void RegisterEventHandlers(platform::InterstitialAd& ad);
    void RegisterEventHandlers(platform::RewardedAd& ad);
    void RegisterReloadHandler(platform::InterstitialAd& ad);
    void RegisterReloadHandler(platform::RewardedAd& ad);
    static void GiveReward(const platform::Reward& reward);

    platform::AdNetwork& network() const;
};

}  // namespace game
