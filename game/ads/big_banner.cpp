/*
 * Keeps one banner view in a static handle that the BigBanner components share, and requests,
 * shows or hides it on call. A requested view stays hidden until bannerBigBannerShow finds it
 * held; when that call finds none it can only request one, and a further call has to show it.
 */
#include "game/ads/big_banner.h"

#include "engine/engine.h"
#include "platform/platform.h"
#include "game/ads/ad_events.h"

namespace game {

engine::ClassWide<BigBanner> BigBanner::instance;
engine::ClassWide<platform::BannerView> BigBanner::bannerView;

void BigBanner::describe(engine::ClassInfo<BigBanner>& c) {
    c.slot("bannerID", &BigBanner::bannerID)
        .method("RequestBanner", &BigBanner::RequestBanner)
        .method("bannerBigBannerShow", &BigBanner::bannerBigBannerShow)
        .method("bannerBigBannerHide", &BigBanner::bannerBigBannerHide);
}

void BigBanner::onCreate() {
    // Tests live() and not get(): get() still returns a component whose scene is gone, and the new
    // scene's component must then take over.
    if (!instance.live())
        instance.set(*this);
    else
        engine().destroy(object());
}

// At once, whatever "RemoveAds" holds and whether or not the ad service has started.
void BigBanner::onStart() { RequestBanner(); }

void BigBanner::RequestBanner() {
    auto& ads = engine().platform().ads;
    if (auto* old = bannerView.get()) old->destroy();
    bannerView.set(ads.createBanner(bannerID, platform::kMediumRectangleSize, platform::AdPosition::BottomLeft),
                   engine());
    // Comes after set, because it reads the view from bannerView, and before load, so that the
    // handlers are in place when the load reports its outcome.
    ListenToAdEvents();
    bannerView.get()->load(childDirectedRequest(ads));
    bannerView.get()->hide();
}

void BigBanner::bannerBigBannerShow() {
    if (auto* view = bannerView.get()) {
        engine().log().info("Showing Big banner view.");
        view->show();
    } else if (removeAds(engine()) == 0) {
        RequestBanner();
    }
}

void BigBanner::bannerBigBannerHide() {
    if (auto* view = bannerView.get()) view->hide();
}

void BigBanner::ListenToAdEvents() { listenToBannerEvents(*this, *bannerView.get(), bannerView); }

}  // namespace game
