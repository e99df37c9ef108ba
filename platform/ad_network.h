#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A stand-in for a mobile ad network's SDK and its consent module. It contacts nothing: it answers
// as a real network would as far as the game can see, as the tests and the runner script it.
// Every callback and event comes through the engine's frame (beginFrame, takeDue): on a later frame
// than the call that caused it, never from inside a call.
namespace platform {

// Values of the child-directed treatment tag of the request configuration.
constexpr int kChildDirectedUnspecified = -1;
constexpr int kChildDirectedFalse = 0;
constexpr int kChildDirectedTrue = 1;

// The global settings every ad request is made under. Only the child-directed tag is modelled: the
// other settings are never set and keep the network's defaults.
struct RequestConfiguration {
    int childDirected = kChildDirectedUnspecified;
};

// An ad request; it carries nothing the game sets.
struct AdRequest {};

// What a completed start-up reports; the game only tests whether there is one.
struct StartStatus {};

struct AdSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};
constexpr AdSize kBannerSize{320, 50};
constexpr AdSize kMediumRectangleSize{300, 250};

// Where a banner sits on the screen; the numbers are what scene data gives.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A load or show error of an ad.
struct AdError {
    int code = 0;
    std::string message;
    std::string text() const;
};

// Where a loaded ad came from.
struct ResponseInfo {
    int adId = 0;
    std::string unitId;
    std::string text() const;
};

// What an ad earned: an amount (in millionths of the currency unit) and a currency code.
struct AdValue {
    std::int64_t amount = 0;
    std::string currency;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// One event of an ad: handlers run in the order they were added.
template <class... Args>
class AdEvent {
public:
    void add(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    std::size_t handlerCount() const { return handlers_.size(); }
    void fire(Args... args) const {
        auto handlers = handlers_;  // one added by a handler waits for the next firing
        for (auto& h : handlers) h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

struct AdNetworkState;

// A banner view, made by AdNetwork::createBanner.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::weak_ptr<AdNetworkState> network, int id, std::string unitId, AdSize size, AdPosition position);

    void load(const AdRequest& request);
    void show();
    void hide();
    // Takes it off the screen for good: no event of it follows, a load under way included.
    void destroy();
    // The response of the loaded ad; none before one has loaded.
    std::optional<ResponseInfo> responseInfo() const;

    AdEvent<> onLoaded;
    AdEvent<const std::optional<AdError>&> onLoadFailed;
    AdEvent<const AdValue&> onPaid;
    AdEvent<> onImpression;
    AdEvent<> onClicked;
    AdEvent<> onOpened;
    AdEvent<> onClosed;

    // What the stand-in knows of it, for tests and scripts.
    int id() const { return id_; }
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const { return visible_; }
    bool destroyed() const { return destroyed_; }

private:
    friend struct AdNetworkState;
    std::weak_ptr<AdNetworkState> network_;
    int id_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = false;
    bool destroyed_ = false;
    bool loaded_ = false;
};

enum class AdKind { Banner, Interstitial, Rewarded };

// An interstitial or rewarded ad, handed to the load callback once it has loaded.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::weak_ptr<AdNetworkState> network, AdKind kind, int id, std::string unitId);
    virtual ~FullScreenAd() = default;

    // Whether it can be shown now: loaded, not destroyed, not shown before.
    bool canShow() const;
    // Takes it off the screen when it is there. No event of it follows: not its close, and for a
    // rewarded ad not its reward, also where the player had earned it before (AdNetwork::grantReward).
    void destroy();
    std::optional<ResponseInfo> responseInfo() const;

    AdEvent<const AdValue&> onPaid;
    AdEvent<> onImpression;
    AdEvent<> onClicked;
    AdEvent<> onOpened;
    AdEvent<> onClosed;
    AdEvent<const std::optional<AdError>&> onFailedToOpen;

    AdKind kind() const { return kind_; }
    int id() const { return id_; }
    const std::string& unitId() const { return unitId_; }
    bool destroyed() const { return destroyed_; }
    bool shown() const { return shown_; }

protected:
    void showWith(std::function<void(const Reward&)> onReward);

private:
    friend struct AdNetworkState;
    std::weak_ptr<AdNetworkState> network_;
    AdKind kind_;
    int id_;
    std::string unitId_;
    bool destroyed_ = false;
    bool shown_ = false;
};

class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(std::weak_ptr<AdNetworkState> network, int id, std::string unitId)
        : FullScreenAd(std::move(network), AdKind::Interstitial, id, std::move(unitId)) {}
    void show() { showWith({}); }
};

class RewardedAd : public FullScreenAd {
public:
    RewardedAd(std::weak_ptr<AdNetworkState> network, int id, std::string unitId)
        : FullScreenAd(std::move(network), AdKind::Rewarded, id, std::move(unitId)) {}
    // `onReward` runs when the user has earned the reward.
    void show(std::function<void(const Reward&)> onReward) { showWith(std::move(onReward)); }
};

using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, const std::optional<AdError>&)>;
using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, const std::optional<AdError>&)>;

// --- consent module

constexpr int kGeographyDisabled = 0;
constexpr int kGeographyEea = 1;
constexpr int kGeographyNotEea = 2;

struct ConsentDebugSettings {
    int geography = kGeographyDisabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool underAgeOfConsent = false;
    ConsentDebugSettings debug;
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentError {
    int code = 0;
    std::string message;
    std::string text() const;
};

using ConsentDone = std::function<void(const std::optional<ConsentError>&)>;

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    ConsentForm(std::weak_ptr<AdNetworkState> network, int id);
    // `onDismissed` runs once the user has closed the form, or at once with the error that kept it away.
    void show(ConsentDone onDismissed);
    int id() const { return id_; }

private:
    std::weak_ptr<AdNetworkState> network_;
    int id_;
};

using ConsentFormLoaded = std::function<void(std::shared_ptr<ConsentForm>, const std::optional<ConsentError>&)>;

class ConsentModule {
public:
    explicit ConsentModule(std::weak_ptr<AdNetworkState> network) : network_(std::move(network)) {}
    void update(const ConsentRequestParameters& parameters, ConsentDone done);
    // Both as the last completed update left them.
    bool formAvailable() const;
    ConsentStatus status() const;
    void loadForm(ConsentFormLoaded done);

private:
    std::weak_ptr<AdNetworkState> network_;
};

// --- what the stand-in answers

enum class AdsMode {
    Fill,      // the default: start-up reports a status, every load fills, shown ads open
    NoFill,    // loads fail with an error
    NoStatus,  // start-up completes without a status
    FailShow,  // full-screen ads fail to open
};
enum class ConsentMode { NotRequired, Required, NoForm, ErrorUpdate, ErrorLoad, ErrorShow };

// Script names: "fill", "no-fill", "no-status", "fail-show"; "not-required", "required", "no-form",
// "error-update", "error-load", "error-show". Unknown names give none.
std::optional<AdsMode> adsModeNamed(const std::string& name);
std::optional<ConsentMode> consentModeNamed(const std::string& name);
const char* positionName(AdPosition p);

// What a script fires an event on: "banner" (the newest banner view that is not a medium
// rectangle), "medium-rectangle", "interstitial" or "rewarded" (the one on screen, else the newest).
enum class AdTarget { Banner, MediumRectangle, Interstitial, Rewarded };
std::optional<AdTarget> adTargetNamed(const std::string& name);
// "paid", "impression", "clicked", "opened", "closed".
enum class AdEventKind { Paid, Impression, Clicked, Opened, Closed };
std::optional<AdEventKind> adEventNamed(const std::string& name);

// Seconds of scene time the stand-in takes to answer.
constexpr double kStartSeconds = 0.25;
constexpr double kLoadSeconds = 0.5;
constexpr double kConsentSeconds = 0.1;
constexpr double kAutoCloseSeconds = 3;

class AdNetwork {
public:
    AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // --- the SDK surface
    void setPauseAppInBackground(bool on);
    void setMainThreadDelivery(bool on);
    void setRequestConfiguration(const RequestConfiguration& configuration);
    RequestConfiguration requestConfiguration() const;
    void start(std::function<void(const std::optional<StartStatus>&)> done);
    AdSize landscapeAnchoredAdaptiveSize(int width) const;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position);
    void loadInterstitial(const std::string& unitId, const AdRequest& request, InterstitialLoaded done);
    void loadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoaded done);
    ConsentModule& consent() { return consent_; }

    // --- the engine's frame
    // Starts a frame at scene time `now`: what is asked for from here on waits for the next one.
    void beginFrame(double now);
    // The next callback that fell due and was asked for before this frame, or an empty one.
    std::function<void()> takeDue();

    // --- scripting
    void setMode(AdsMode mode);  // Fill sets every answer back to its default; the others change one
    // What a full-screen load hands its callback: an ad, an error, both or neither (a real network
    // is not bound to the two usual shapes). No fill is {false, true}.
    void setLoadAnswer(bool withAd, bool withError);
    void setConsentMode(ConsentMode mode);
    // A run without a script: a shown full-screen ad grants its reward and closes, and a shown
    // consent form is dismissed, kAutoCloseSeconds after it opened.
    void setAutoClose(bool on);
    // Each returns an empty text, or what was missing.
    std::string closeAd();  // the full-screen ad on screen
    // The rewarded ad shown last earns its reward, once per show, before or after its close; where
    // the game has destroyed that ad, this is played and no reward arrives.
    std::string grantReward();
    // `answered`: the player gave an answer, so consent reads as obtained; otherwise it stays as it was.
    std::string dismissConsentForm(bool answered = true);
    std::string fireEvent(AdTarget target, AdEventKind event, const AdValue& value = {});

    // --- what the game asked, for tests and the runner
    bool pauseAppInBackground() const;
    bool mainThreadDelivery() const;
    // Every banner view created, in order; the full-screen ad on screen (or null).
    std::vector<std::shared_ptr<BannerView>> banners() const;
    std::shared_ptr<FullScreenAd> onScreen() const;
    // The rewarded ad whose reward grantReward would grant (or null).
    std::shared_ptr<FullScreenAd> rewardPending() const;
    bool consentFormOnScreen() const;
    // One line per call of the game: "ads request interstitial #2 unit="..." child-directed=1".
    const std::vector<std::string>& calls() const;
    void setCallSink(std::function<void(const std::string&)> sink);

private:
    std::shared_ptr<AdNetworkState> state_;
    ConsentModule consent_;
};

}  // namespace platform
