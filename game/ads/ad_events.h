#pragma once
#include <optional>
#include <string>

#include "engine/class_wide.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "platform/ad_network.h"

// What the ad components share: the stored "RemoveAds", the child-directed requests and the
// logging handlers whose lines the banners and full-screen ads have in common.
namespace game {

// The stored integer "RemoveAds" (0 when never stored), read afresh at every test.
int removeAds(engine::Engine& engine);

// A new request configuration with only its child-directed tag set, to true, made the network's
// global one: every later ad request of the app is tagged as directed at children.
void makeRequestsChildDirected(platform::AdNetwork& ads);
// A new, empty ad request. When no start-up has yet put the child-directed configuration in force
// (a banner asked for before the ad service's first frame), it is put in force first, with the
// start-up's values: no request of this app ever goes out untagged.
platform::AdRequest childDirectedRequest(platform::AdNetwork& ads);

// "NAME paid AMOUNT CURRENCY.": the amount and the currency are put in as they are, never read as
// a format.
std::string paidLine(const std::string& name, const platform::AdValue& value);
// The text form of an error or a response, or nothing when there is none.
std::string errorText(const std::optional<platform::AdError>& error);
std::string responseText(const std::optional<platform::ResponseInfo>& response);

// The seven logging handlers of a banner view, in their order. The loaded line reads the response
// of the view that `held` names when it fires, which may be a later view than this one.
void listenToBannerEvents(engine::Component& owner, platform::BannerView& view,
                          const engine::ClassWide<platform::BannerView>& held);
// The six logging handlers of a full-screen ad, in their order; its lines begin with `name`
// ("Interstitial ad", "Rewarded ad").
void logFullScreenEvents(engine::Component& owner, platform::FullScreenAd& ad, const std::string& name);

}  // namespace game
