#include "game/ads/big_banner_handler.h"

#include "game/ads/ad_manager.h"
#include "game/ads/big_banner.h"

namespace game {

void BigBannerHandler::describe(engine::ClassInfo<BigBannerHandler>&) {}

void BigBannerHandler::onEnable() {
    if (auto* big = BigBanner::instance.get()) big->bannerBigBannerShow();
    if (auto* ads = AdManager::instance.get()) ads->bannerHide();
}

// The small banner comes back, or is created when there is none yet and "RemoveAds" is 0.
void BigBannerHandler::onDisable() {
    if (auto* big = BigBanner::instance.get()) big->bannerBigBannerHide();
    if (auto* ads = AdManager::instance.get()) ads->bannerShow();
}

}  // namespace game
