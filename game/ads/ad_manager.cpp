#include "game/ads/ad_manager.h"

#include "engine/engine.h"
#include "platform/platform.h"
#include "game/ads/ad_events.h"
#include "game/ads/rewarded_video_ad_caller.h"

namespace game {

engine::ClassWide<AdManager> AdManager::instance;
std::optional<bool> AdManager::_isInitialized;
engine::ClassWide<platform::BannerView> AdManager::bannerView;
engine::ClassWide<platform::InterstitialAd> AdManager::interstitial;
engine::ClassWide<platform::RewardedAd> AdManager::rewardedAd;
platform::AdRequest AdManager::requestReward;

namespace {

using platform::AdError;

// The lines of the reload handlers, which follow the logging handlers' lines of the same events.
constexpr const char* kInterstitialClosed = "Interstitial Ad full screen content closed.";
constexpr const char* kRewardedClosed = "Rewarded Ad full screen content closed.";
constexpr const char* kInterstitialFailed = "Interstitial ad failed to open full screen content with error : ";
constexpr const char* kRewardedFailed = "Rewarded ad failed to open full screen content with error : ";

// The two reload handlers of a full-screen ad: after it closed or failed to open, the next of its
// kind is requested by the ad service that loaded it.
template <class Ad>
void registerReload(AdManager& owner, Ad& ad, const char* closed, const char* failed, void (AdManager::*request)()) {
    ad.onClosed.add(engine::boundHandler(owner, [closed, request](AdManager& self) {
        self.engine().log().info(closed);
        (self.*request)();
    }));
    ad.onFailedToOpen.add(
        engine::boundHandler(owner, [failed, request](AdManager& self, const std::optional<AdError>& error) {
            self.engine().log().error(failed + errorText(error));
            (self.*request)();
        }));
}

// Each request first destroys the ad of its kind that is held, so no ad carries its handlers twice.
template <class Ad>
void dropHeld(engine::ClassWide<Ad>& held) {
    if (auto* old = held.get()) {
        old->destroy();
        held.reset();
    }
}

// The load handlers' common steps: the outcome's line, and a loaded ad held. Whether it holds one.
template <class Ad>
bool holdLoaded(engine::Engine& e, engine::ClassWide<Ad>& held, const std::shared_ptr<Ad>& ad,
                const std::optional<AdError>& error, const char* failed, const char* loaded) {
    if (!ad || error) {
        e.log().error(failed + errorText(error));
        return false;
    }
    e.log().info(loaded + responseText(ad->responseInfo()));
    held.set(ad, e);
    return true;
}

}  // namespace

void AdManager::describe(engine::ClassInfo<AdManager>& c) {
    c.slot("bannerID", &AdManager::bannerID)
        .slot("interstitialID", &AdManager::interstitialID)
        .slot("rewardID", &AdManager::rewardID)
        .slot("adPosition", &AdManager::adPosition)
        .method("bannerShow", &AdManager::bannerShow)
        .method("bannerHide", &AdManager::bannerHide)
        .method("RequestBanner", &AdManager::RequestBanner)
        .method("RequestInterstitial", &AdManager::RequestInterstitial)
        .method("RequesRewardAd", &AdManager::RequesRewardAd)
        .method("ShowInterstialAd", &AdManager::ShowInterstialAd)
        .method("ShowRewardAd", &AdManager::ShowRewardAd);
}

// One ad service: a copy made while the registered one lives takes its object away, and so never
// reaches its first frame.
void AdManager::onCreate() {
    if (!instance.live())
        instance.set(*this);
    else
        engine().destroy(object());
}

// The start-up runs in every scene that holds an ad service; it waits for nothing.
void AdManager::onStart() {
    auto& ads = network();
    ads.setPauseAppInBackground(true);
    ads.setMainThreadDelivery(true);
    makeRequestsChildDirected(ads);
    ads.start(engine::boundHandler(*this, &AdManager::OnInitialized));
}

void AdManager::OnInitialized(const std::optional<platform::StartStatus>& status) {
    if (!status) {
        engine().log().error("Google Mobile Ads initialization failed.");
        _isInitialized.reset();
        return;
    }
    engine().log().info("Google Mobile Ads initialization complete.");
    _isInitialized = true;
    RequesRewardAd();
    if (removeAds(engine()) == 0) RequestInterstitial();
}

// ---- small banner

void AdManager::bannerShow() {
    if (auto* view = bannerView.get())
        view->show();
    else if (removeAds(engine()) == 0)
        RequestBanner();
}

void AdManager::bannerHide() {
    if (auto* view = bannerView.get()) view->hide();
}

void AdManager::RequestBanner() {
    auto& ads = network();
    if (auto* old = bannerView.get()) old->destroy();
    const auto size = ads.landscapeAnchoredAdaptiveSize(platform::kBannerSize.width);
    bannerView.set(ads.createBanner(bannerID, size, adPosition), engine());
    ListenToAdEvents();
    bannerView.get()->load(childDirectedRequest(ads));
    bannerShow();  // shows the new view at once, before its ad has arrived
}

void AdManager::ListenToAdEvents() { listenToBannerEvents(*this, *bannerView.get(), bannerView); }

// ---- interstitial and rewarded ads

void AdManager::RequestInterstitial() {
    dropHeld(interstitial);
    auto& ads = network();
    interstitialrequest = childDirectedRequest(ads);
    ads.loadInterstitial(interstitialID, interstitialrequest,
                         engine::boundHandler(*this, &AdManager::OnInterstitialLoaded));
}

void AdManager::OnInterstitialLoaded(std::shared_ptr<platform::InterstitialAd> ad,
                                     const std::optional<AdError>& error) {
    if (!holdLoaded(engine(), interstitial, ad, error,
                    "interstitial ad failed to load an ad with error : ", "Interstitial ad loaded with response : "))
        return;
    RegisterEventHandlers(*ad);
    RegisterReloadHandler(*ad);
}

void AdManager::RequesRewardAd() {
    dropHeld(rewardedAd);
    auto& ads = network();
    requestReward = childDirectedRequest(ads);
    ads.loadRewarded(rewardID, requestReward, engine::boundHandler(*this, &AdManager::OnRewardedLoaded));
}

void AdManager::OnRewardedLoaded(std::shared_ptr<platform::RewardedAd> ad, const std::optional<AdError>& error) {
    if (!holdLoaded(engine(), rewardedAd, ad, error,
                    "Rewarded ad failed to load an ad with error : ", "Rewarded ad loaded with response : "))
        return;
    RegisterEventHandlers(*ad);
    RegisterReloadHandler(*ad);
}

void AdManager::ShowInterstialAd() {
    auto* ad = interstitial.get();
    if (!ad || !ad->canShow()) {
        engine().log().error("Interstitial ad is not ready yet.");
        return;
    }
    engine().log().info("Showing interstitial ad.");
    ad->show();
}

void AdManager::ShowRewardAd() {
    auto* ad = rewardedAd.get();
    if (!ad || !ad->canShow()) return;
    ad->show(engine::boundHandler(*this, [](AdManager&, const platform::Reward& reward) { GiveReward(reward); }));
}

void AdManager::RegisterEventHandlers(platform::InterstitialAd& ad) {
    logFullScreenEvents(*this, ad, "Interstitial ad");
}
void AdManager::RegisterEventHandlers(platform::RewardedAd& ad) { logFullScreenEvents(*this, ad, "Rewarded ad"); }

void AdManager::RegisterReloadHandler(platform::InterstitialAd& ad) {
    registerReload(*this, ad, kInterstitialClosed, kInterstitialFailed, &AdManager::RequestInterstitial);
}

void AdManager::RegisterReloadHandler(platform::RewardedAd& ad) {
    registerReload(*this, ad, kRewardedClosed, kRewardedFailed, &AdManager::RequesRewardAd);
}

// The reward's kind and amount are not read; the pending target is not cleared.
void AdManager::GiveReward(const platform::Reward&) {
    const auto& target = RewardedVideoAdCaller::callBackAdmob;
    if (!target.live()) return;
    target.get()->getComponent<RewardedVideoAdCaller>()->VideoWatches();
}

platform::AdNetwork& AdManager::network() const { return engine().platform().ads; }

}  // namespace game
