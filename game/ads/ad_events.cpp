/*
 * Gives the ad components their tagged requests and their log lines. A component takes a request
 * from here, which first puts the child-directed configuration in force if it is not yet, and
 * attaches the handlers; when an ad then fires an event, the handler writes its line through the
 * log of the owner's engine. Nothing is stored here: the tag lives in the ad network, and the
 * handlers carry their own texts.
 */
#include "game/ads/ad_events.h"

#include "platform/platform.h"

namespace game {

namespace {

// The four lines that banners and full-screen ads write alike, each after the ad's own name.
template <class Ad>
void logCommonEvents(engine::Component& owner, Ad& ad, const std::string& name) {
    // Each handler keeps its own copy of the finished line, since the name passed in may be gone
    // when the event fires; the reference to owner is used only while this function runs.
    auto info = [&owner](std::string line) {
        return engine::boundHandler(owner, [line](engine::Component& c) { c.engine().log().info(line); });
    };
    ad.onPaid.add(engine::boundHandler(owner, [name](engine::Component& c, const platform::AdValue& value) {
        c.engine().log().info(paidLine(name, value));
    }));
    ad.onImpression.add(info(name + " recorded an impression."));
    ad.onClicked.add(info(name + " was clicked."));
    ad.onOpened.add(info(name + " full screen content opened."));
    ad.onClosed.add(info(name + " full screen content closed."));
}

}  // namespace

int removeAds(engine::Engine& engine) { return engine.platform().store.get("RemoveAds", 0); }

void makeRequestsChildDirected(platform::AdNetwork& ads) {
    platform::RequestConfiguration configuration;
    configuration.childDirected = platform::kChildDirectedTrue;
    ads.setRequestConfiguration(configuration);
}

platform::AdRequest childDirectedRequest(platform::AdNetwork& ads) {
    if (ads.requestConfiguration().childDirected != platform::kChildDirectedTrue) makeRequestsChildDirected(ads);
    // The request itself carries no tag; the network's global configuration, checked just above,
    // is what marks it.
    return {};
}

std::string paidLine(const std::string& name, const platform::AdValue& value) {
    return name + " paid " + std::to_string(value.amount) + " " + value.currency + ".";
}

std::string errorText(const std::optional<platform::AdError>& error) { return error ? error->text() : ""; }

std::string responseText(const std::optional<platform::ResponseInfo>& response) {
    return response ? response->text() : "";
}

void listenToBannerEvents(engine::Component& owner, platform::BannerView& view,
                          const engine::ClassWide<platform::BannerView>& held) {
    // The handle is captured by reference and read at each firing, so it must outlive the view's
    // handlers; the callers pass static members. With no view held, the response part of the line
    // is empty.
    view.onLoaded.add(engine::boundHandler(owner, [&held](engine::Component& c) {
        auto* current = held.get();
        c.engine().log().info("Banner view loaded an ad with response : " +
                              responseText(current ? current->responseInfo() : std::nullopt));
    }));
    view.onLoadFailed.add(
        engine::boundHandler(owner, [](engine::Component& c, const std::optional<platform::AdError>& error) {
            c.engine().log().error("Banner view failed to load an ad with error : " + errorText(error));
        }));
    logCommonEvents(owner, view, "Banner view");
}

void logFullScreenEvents(engine::Component& owner, platform::FullScreenAd& ad, const std::string& name) {
    logCommonEvents(owner, ad, name);
    ad.onFailedToOpen.add(
        engine::boundHandler(owner, [name](engine::Component& c, const std::optional<platform::AdError>& error) {
            c.engine().log().error(name + " failed to open full screen content with error : " + errorText(error));
        }));
}

}  // namespace game
