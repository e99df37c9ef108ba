#include "platform/ad_network.h"

#include "platform/platform.h"

namespace platform {

namespace {

constexpr double kTimeSlack = 1e-9;  // scene time is a sum of frame times
constexpr int kBannerHeight = 50;    // the stand-in's adaptive banners are as high as the standard one

// These codes go into AdError; the consent errors number their own from 1 to 6, so a code has
// meaning only together with its error type.
constexpr int kErrorNoFill = 3;
constexpr int kErrorShown = 1;
constexpr int kErrorCannotShow = 2;

const char* kindName(AdKind k) {
    switch (k) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

std::string onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

std::string AdError::text() const { return "code " + std::to_string(code) + ": " + message; }
std::string ResponseInfo::text() const { return "ad #" + std::to_string(adId) + " of unit " + unitId; }
std::string ConsentError::text() const { return "consent error " + std::to_string(code) + ": " + message; }

const char* positionName(AdPosition p) {
    switch (p) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "centre";
    }
    // A value cast from an unlisted number has no name; createBanner then logs the number itself.
    return nullptr;
}

// This and the three lookups below match exact lower-case names and give nullopt for anything
// else, leaving the caller to report the unknown name.
std::optional<AdsMode> adsModeNamed(const std::string& name) {
    if (name == "fill") return AdsMode::Fill;
    if (name == "no-fill") return AdsMode::NoFill;
    if (name == "no-status") return AdsMode::NoStatus;
    if (name == "fail-show") return AdsMode::FailShow;
    return std::nullopt;
}

std::optional<ConsentMode> consentModeNamed(const std::string& name) {
    if (name == "not-required") return ConsentMode::NotRequired;
    if (name == "required") return ConsentMode::Required;
    if (name == "no-form") return ConsentMode::NoForm;
    if (name == "error-update") return ConsentMode::ErrorUpdate;
    if (name == "error-load") return ConsentMode::ErrorLoad;
    if (name == "error-show") return ConsentMode::ErrorShow;
    return std::nullopt;
}

std::optional<AdTarget> adTargetNamed(const std::string& name) {
    if (name == "banner") return AdTarget::Banner;
    if (name == "medium-rectangle") return AdTarget::MediumRectangle;
    if (name == "interstitial") return AdTarget::Interstitial;
    if (name == "rewarded") return AdTarget::Rewarded;
    return std::nullopt;
}

std::optional<AdEventKind> adEventNamed(const std::string& name) {
    if (name == "paid") return AdEventKind::Paid;
    if (name == "impression") return AdEventKind::Impression;
    if (name == "clicked") return AdEventKind::Clicked;
    if (name == "opened") return AdEventKind::Opened;
    if (name == "closed") return AdEventKind::Closed;
    return std::nullopt;
}

// Everything the network knows; the ads and forms it hands out reach it weakly, so one that
// outlives its network does nothing.
struct AdNetworkState {
    // One postponed callback. Entries stay in the order they were added; takeDue picks by time and
    // then by seq.
    struct Pending {
        // Absolute time on the same clock as now, not a delay.
        double due;
        std::uint64_t seq;
        std::uint64_t frame;  // the frame in which it was asked for
        std::function<void()> run;
    };

    // This setting and the next are stored, logged and read back; no answer in the queue depends
    // on them.
    bool pauseInBackground = false;
    bool mainThreadDelivery = false;
    RequestConfiguration configuration;

    // Decides whether start() answers with a status object or with nothing.
    bool startStatus = true;
    bool fill = true;    // banners
    bool withAd = true;  // full-screen loads
    // Independent of withAd, so a load can be made to answer with an ad, an error, both or
    // neither.
    bool withError = false;
    bool opens = true;
    bool autoClose = false;
    ConsentMode consentMode = ConsentMode::NotRequired;

    // Changes only when a consent update succeeds, so loadForm finds no form before the first such
    // update.
    bool formAvailable = false;
    ConsentStatus consentStatus = ConsentStatus::Unknown;
    // Remembers an answered form across later updates; setConsentMode clears it.
    bool consentObtained = false;

    // One sequence for banners, full-screen ads and consent forms, so a number in the log names a
    // single thing.
    int nextId = 1;
    double now = 0;
    std::uint64_t frame = 0;
    std::uint64_t nextSeq = 0;
    std::vector<Pending> queue;

    std::vector<std::shared_ptr<BannerView>> banners;
    std::weak_ptr<FullScreenAd> newestInterstitial;
    std::weak_ptr<FullScreenAd> newestRewarded;
    std::shared_ptr<FullScreenAd> onScreen;
    std::function<void(const Reward&)> pendingReward;
    std::shared_ptr<FullScreenAd> rewardedAd;  // the one whose reward is pending
    std::shared_ptr<ConsentForm> formOnScreen;
    ConsentDone formDismissed;

    std::vector<std::string> calls;
    std::function<void(const std::string&)> sink;

    void call(const std::string& line) {
        // The line is stored before the sink runs, so a sink that reads the log finds it there.
        calls.push_back(line);
        if (sink) sink(line);
    }
    // Stamps the current frame, which holds even a zero delay back to a later frame. Asked for in
    // frame 7 at time 10, later(0, ...) is due at 10 but can run from frame 8 on.
    void later(double seconds, std::function<void()> run) {
        queue.push_back({now + seconds, nextSeq++, frame, std::move(run)});
    }
    std::string childDirected() const { return "child-directed=" + std::to_string(configuration.childDirected); }
    std::string request(const char* kind, int id, const std::string& unitId) const {
        return std::string("ads request ") + kind + " #" + std::to_string(id) + " unit=" + quoted(unitId) + " " +
               childDirected();
    }

    void close(std::shared_ptr<FullScreenAd> ad) {  // by value: it may be onScreen itself
        if (onScreen == ad) onScreen.reset();
        later(0, [ad] {
            if (!ad->destroyed_) ad->onClosed.fire();
        });
    }
    // Like its other events, the reward of an ad destroyed by then never arrives.
    void grant() {
        auto reward = std::move(pendingReward);
        auto ad = std::move(rewardedAd);
        pendingReward = nullptr;
        later(0, [reward, ad] {
            if (!ad->destroyed_) reward(Reward{"reward", 1});
        });
    }
    void dismiss(bool answered) {
        if (answered) {
            consentObtained = true;
            consentStatus = ConsentStatus::Obtained;
        }
        auto done = std::move(formDismissed);
        formDismissed = nullptr;
        formOnScreen.reset();
        later(0, [done] { done(std::nullopt); });
    }
};

// ---------------------------------------------------------------- banner views

BannerView::BannerView(std::weak_ptr<AdNetworkState> network, int id, std::string unitId, AdSize size,
                       AdPosition position)
    : network_(std::move(network)), id_(id), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::load(const AdRequest&) {
    auto network = network_.lock();
    if (!network) return;
    network->call(network->request("banner", id_, unitId_));
    // The request is logged even for a destroyed view, but it gets no answer.
    if (destroyed_) return;
    // The outcome is fixed at the request; a mode change during the wait affects only later loads.
    const bool fill = network->fill;
    // Holding a shared pointer keeps the view alive until its answer. This needs the view to be
    // owned by a shared_ptr, as createBanner arranges.
    network->later(kLoadSeconds, [view = shared_from_this(), fill] {
        if (view->destroyed_) return;
        if (fill) {
            view->loaded_ = true;
            view->onLoaded.fire();
        } else {
            view->onLoadFailed.fire(AdError{kErrorNoFill, "no ad to show"});
        }
    });
}

void BannerView::show() {
    if (auto network = network_.lock()) network->call("ads banner #" + std::to_string(id_) + " show");
    // Showing does not wait for a loaded ad: it only sets the flag, and a destroyed view stays
    // hidden.
    if (!destroyed_) visible_ = true;
}

void BannerView::hide() {
    if (auto network = network_.lock()) network->call("ads banner #" + std::to_string(id_) + " hide");
    visible_ = false;
}

void BannerView::destroy() {
    if (auto network = network_.lock()) network->call("ads banner #" + std::to_string(id_) + " destroy");
    destroyed_ = true;
    visible_ = false;
}

// Present only between a successful load and destroy().
std::optional<ResponseInfo> BannerView::responseInfo() const {
    if (!loaded_ || destroyed_) return std::nullopt;
    return ResponseInfo{id_, unitId_};
}

// ---------------------------------------------------------------- full-screen ads

FullScreenAd::FullScreenAd(std::weak_ptr<AdNetworkState> network, AdKind kind, int id, std::string unitId)
    : network_(std::move(network)), kind_(kind), id_(id), unitId_(std::move(unitId)) {}

// Says whether this ad is still unused; it does not look at whether another ad occupies the
// screen.
bool FullScreenAd::canShow() const { return !destroyed_ && !shown_; }

void FullScreenAd::destroy() {
    auto network = network_.lock();
    if (network) network->call(std::string("ads destroy ") + kindName(kind_) + " #" + std::to_string(id_));
    destroyed_ = true;
    // An ad destroyed on screen leaves it, so the next one can open. It sends no close: a real
    // network lets go of an ad's listeners as it is destroyed, so the game hears nothing more of it,
    // as of every other destroyed ad here.
    if (network && network->onScreen.get() == this) network->onScreen.reset();
}

std::optional<ResponseInfo> FullScreenAd::responseInfo() const {
    if (destroyed_) return std::nullopt;
    return ResponseInfo{id_, unitId_};
}

void FullScreenAd::showWith(std::function<void(const Reward&)> onReward) {
    auto network = network_.lock();
    if (!network) return;
    network->call(std::string("ads show ") + kindName(kind_) + " #" + std::to_string(id_));
    if (destroyed_) return;
    auto self = shared_from_this();
    auto fail = [&](int code, const char* message) {
        network->later(0, [self, error = AdError{code, message}] {
            if (!self->destroyed_) self->onFailedToOpen.fire(error);
        });
    };
    if (shown_) return fail(kErrorShown, "the ad has already been shown");
    shown_ = true;
    if (!network->opens || network->onScreen) return fail(kErrorCannotShow, "the ad could not be shown");
    network->onScreen = self;
    if (kind_ == AdKind::Rewarded) {
        network->pendingReward = std::move(onReward);
        network->rewardedAd = self;
    }
    network->later(0, [self] {
        if (self->destroyed_) return;
        self->onOpened.fire();
        self->onImpression.fire();
    });
    if (!network->autoClose) return;
    std::weak_ptr<AdNetworkState> weak = network;
    network->later(kAutoCloseSeconds, [weak, self] {
        auto n = weak.lock();
        if (!n || n->onScreen != self) return;
        if (n->pendingReward) n->grant();
        n->close(self);
    });
}

// ---------------------------------------------------------------- consent

ConsentForm::ConsentForm(std::weak_ptr<AdNetworkState> network, int id) : network_(std::move(network)), id_(id) {}

void ConsentForm::show(ConsentDone onDismissed) {
    auto network = network_.lock();
    if (!network) return;
    network->call("consent form #" + std::to_string(id_) + " show");
    // Moves the callback out, so it may run once at most; both uses return straight away.
    auto fail = [&](int code, const char* message) {
        network->later(0, [done = std::move(onDismissed), error = ConsentError{code, message}] { done(error); });
    };
    if (network->consentMode == ConsentMode::ErrorShow) return fail(5, "the form could not be shown");
    if (network->formOnScreen) return fail(6, "another form is on screen");
    network->formOnScreen = shared_from_this();
    // Kept until dismiss(), which reports the end of the form to it.
    network->formDismissed = std::move(onDismissed);
    if (!network->autoClose) return;
    std::weak_ptr<AdNetworkState> weak = network;
    network->later(kAutoCloseSeconds, [weak, form = network->formOnScreen] {
        auto n = weak.lock();
        // Closing by itself counts as an answered form, so consent becomes obtained.
        if (n && n->formOnScreen == form) n->dismiss(true);
    });
}

void ConsentModule::update(const ConsentRequestParameters& parameters, ConsentDone done) {
    auto network = network_.lock();
    if (!network) return;
    std::string devices;
    for (const auto& id : parameters.debug.testDeviceHashedIds) devices += (devices.empty() ? "" : ",") + quoted(id);
    network->call("consent update under-age-of-consent=" + std::to_string(parameters.underAgeOfConsent ? 1 : 0) +
                  " debug-geography=" + std::to_string(parameters.debug.geography) + " test-devices=[" + devices + "]");
    const ConsentMode mode = network->consentMode;
    // Copied now because the parameters are only a reference and may be gone when the answer runs.
    const int geography = parameters.debug.geography;
    network->later(kConsentSeconds, [weak = network_, mode, geography, done = std::move(done)] {
        auto n = weak.lock();
        if (!n) return;
        // The range test comes first, so an unknown geography gives code 2 even in the
        // error-update mode. Either error leaves the form availability and the status unchanged.
        if (geography < kGeographyDisabled || geography > kGeographyNotEea)
            return done(ConsentError{2, "unknown debug geography " + std::to_string(geography)});
        if (mode == ConsentMode::ErrorUpdate)
            return done(ConsentError{1, "the consent information could not be updated"});
        // The modes that fail at loading or showing a form count as required too, since their
        // failure comes only after a successful update.
        const bool required = mode != ConsentMode::NotRequired && mode != ConsentMode::NoForm;
        n->formAvailable = mode != ConsentMode::NoForm;
        // In the required mode the first update gives Required; after an answered form the next
        // one gives Obtained.
        n->consentStatus = !required            ? ConsentStatus::NotRequired
                           : n->consentObtained ? ConsentStatus::Obtained
                                                : ConsentStatus::Required;
        done(std::nullopt);
    });
}

bool ConsentModule::formAvailable() const {
    auto network = network_.lock();
    return network && network->formAvailable;
}

ConsentStatus ConsentModule::status() const {
    auto network = network_.lock();
    // Unknown is both the answer without a network and the state before the first successful
    // update.
    return network ? network->consentStatus : ConsentStatus::Unknown;
}

void ConsentModule::loadForm(ConsentFormLoaded done) {
    auto network = network_.lock();
    if (!network) return;
    network->call("consent load-form");
    // The mode is taken at the request, but formAvailable is read at the answer. An update and a
    // loadForm asked for at the same moment are due together, and the update, asked first, has set
    // the flag by then.
    const ConsentMode mode = network->consentMode;
    network->later(kConsentSeconds, [weak = network_, mode, done = std::move(done)] {
        auto n = weak.lock();
        if (!n) return;
        if (mode == ConsentMode::ErrorLoad) return done(nullptr, ConsentError{3, "the form could not be loaded"});
        if (!n->formAvailable) return done(nullptr, ConsentError{4, "no form is available"});
        // A form takes its number only here, so failed loads use none.
        done(std::make_shared<ConsentForm>(weak, n->nextId++), std::nullopt);
    });
}

// ---------------------------------------------------------------- the network

AdNetwork::AdNetwork() : state_(std::make_shared<AdNetworkState>()), consent_(state_) {}

void AdNetwork::setPauseAppInBackground(bool on) {
    state_->pauseInBackground = on;
    state_->call("ads setting pause-app-in-background=" + onOff(on));
}

void AdNetwork::setMainThreadDelivery(bool on) {
    state_->mainThreadDelivery = on;
    state_->call("ads setting main-thread-delivery=" + onOff(on));
}

void AdNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
    state_->configuration = configuration;
    state_->call("ads configuration " + state_->childDirected());
}

RequestConfiguration AdNetwork::requestConfiguration() const { return state_->configuration; }

// The callback comes after kStartSeconds with the outcome chosen at the time of this call.
void AdNetwork::start(std::function<void(const std::optional<StartStatus>&)> done) {
    state_->call("ads start");
    state_->later(kStartSeconds, [status = state_->startStatus, done = std::move(done)] {
        done(status ? std::optional<StartStatus>(StartStatus{}) : std::nullopt);
    });
}

AdSize AdNetwork::landscapeAnchoredAdaptiveSize(int width) const { return {width, kBannerHeight}; }

// Creates and records the view without loading an ad; the caller must call load() for that.
std::shared_ptr<BannerView> AdNetwork::createBanner(const std::string& unitId, AdSize size, AdPosition position) {
    auto view = std::make_shared<BannerView>(state_, state_->nextId++, unitId, size, position);
    const char* where = positionName(position);
    state_->call("ads banner #" + std::to_string(view->id()) + " create unit=" + quoted(unitId) +
                 " size=" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                 " position=" + (where ? where : std::to_string(static_cast<int>(position))));
    state_->banners.push_back(view);
    return view;
}

namespace {

// Shared by both full-screen kinds: Ad is the type to build, and newest is a member pointer to the
// slot that remembers it.
template <class Ad, class Done>
void loadFullScreen(const std::shared_ptr<AdNetworkState>& state, const char* kind, const std::string& unitId,
                    Done done, std::weak_ptr<FullScreenAd> AdNetworkState::*newest) {
    // Taken at the request so that the log line can name the ad before it exists; a load without
    // an ad leaves a gap in the numbers.
    const int id = state->nextId++;
    state->call(state->request(kind, id, unitId));
    std::weak_ptr<AdNetworkState> weak = state;
    state->later(kLoadSeconds, [weak, id, unitId, withAd = state->withAd, withError = state->withError,
                                done = std::move(done), newest] {
        auto n = weak.lock();
        if (!n) return;
        std::shared_ptr<Ad> ad;
        if (withAd) {
            ad = std::make_shared<Ad>(weak, id, unitId);
            (*n).*newest = ad;
        }
        // Without an ad, done gets a null pointer, and the error may be missing as well, so the
        // receiver must test both.
        done(ad, withError ? std::optional<AdError>(AdError{kErrorNoFill, "no ad to show"}) : std::nullopt);
    });
}

// Fires, on the next frame, one of the events that banner views and full-screen ads both have.
template <class Ad>
void fireLater(AdNetworkState& s, std::shared_ptr<Ad> ad, AdEventKind event, const AdValue& value) {
    s.later(0, [ad, event, value] {
        // The ad can be destroyed between the request and the next frame, so the test belongs
        // here.
        if (ad->destroyed()) return;
        switch (event) {
        case AdEventKind::Paid: ad->onPaid.fire(value); break;
        case AdEventKind::Impression: ad->onImpression.fire(); break;
        case AdEventKind::Clicked: ad->onClicked.fire(); break;
        case AdEventKind::Opened: ad->onOpened.fire(); break;
        case AdEventKind::Closed: ad->onClosed.fire(); break;
        }
    });
}

}  // namespace

void AdNetwork::loadInterstitial(const std::string& unitId, const AdRequest&, InterstitialLoaded done) {
    loadFullScreen<InterstitialAd>(state_, "interstitial", unitId, std::move(done),
                                   &AdNetworkState::newestInterstitial);
}

void AdNetwork::loadRewarded(const std::string& unitId, const AdRequest&, RewardedLoaded done) {
    loadFullScreen<RewardedAd>(state_, "rewarded", unitId, std::move(done), &AdNetworkState::newestRewarded);
}

// Call it once per frame before taking callbacks; raising the frame number releases what earlier
// frames queued.
void AdNetwork::beginFrame(double now) {
    state_->now = now;
    ++state_->frame;
}

// Gives back the earliest due callback, or an empty function when none is ready, so a caller can
// loop until it gets an empty one. Callbacks queued while looping carry the current frame and wait
// for the next, so the loop ends.
std::function<void()> AdNetwork::takeDue() {
    auto& queue = state_->queue;
    auto best = queue.end();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        // The slack lets an entry due at 2.0 run when the summed clock reads 1.9999999999.
        if (it->frame >= state_->frame || it->due > state_->now + kTimeSlack) continue;
        // Earlier due time wins, and equal times go by request order: due 3 with seq 5 comes
        // before due 3 with seq 8.
        if (best == queue.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
    }
    if (best == queue.end()) return {};
    // Moved out and erased before it runs, because the callback may add entries and so invalidate
    // the iterators.
    auto run = std::move(best->run);
    queue.erase(best);
    return run;
}

// Modes add up: no-fill followed by fail-show leaves both in force. Only fill resets them, and it
// leaves auto-close and the consent mode alone.
void AdNetwork::setMode(AdsMode mode) {
    auto& s = *state_;
    switch (mode) {
    case AdsMode::Fill:
        s.startStatus = s.fill = s.withAd = s.opens = true;
        s.withError = false;
        break;
    case AdsMode::NoFill:
        s.fill = s.withAd = false;
        s.withError = true;
        break;
    case AdsMode::NoStatus: s.startStatus = false; break;
    case AdsMode::FailShow: s.opens = false; break;
    }
}

void AdNetwork::setLoadAnswer(bool withAd, bool withError) {
    state_->withAd = withAd;
    state_->withError = withError;
}

// Forgets an earlier answer, so the next update can ask again; the reported status and form
// availability stay as they are until that update.
void AdNetwork::setConsentMode(ConsentMode mode) {
    state_->consentMode = mode;
    state_->consentObtained = false;
}

// Read when an ad or form is shown, so a change does not affect one already on screen.
void AdNetwork::setAutoClose(bool on) { state_->autoClose = on; }

// Like the three methods below, it returns an empty string on success and otherwise the reason.
// Closing leaves an ungranted reward pending, so grantReward still works afterwards.
std::string AdNetwork::closeAd() {
    if (!state_->onScreen) return "no full-screen ad is on screen";
    state_->close(state_->onScreen);
    return {};
}

std::string AdNetwork::grantReward() {
    if (!state_->pendingReward) return "no rewarded ad has been shown since the last reward";
    state_->grant();
    return {};
}

std::string AdNetwork::dismissConsentForm(bool answered) {
    if (!state_->formOnScreen) return "no consent form is on screen";
    state_->dismiss(answered);
    return {};
}

// Finds the ad that the event is meant for and queues the event. For banners that is the newest
// undestroyed view of the wanted kind, where any size other than the medium rectangle counts as a
// banner.
std::string AdNetwork::fireEvent(AdTarget target, AdEventKind event, const AdValue& value) {
    auto& s = *state_;
    if (target == AdTarget::Banner || target == AdTarget::MediumRectangle) {
        const bool medium = target == AdTarget::MediumRectangle;
        std::shared_ptr<BannerView> view;
        for (auto it = s.banners.rbegin(); it != s.banners.rend() && !view; ++it)
            if (!(*it)->destroyed() && ((*it)->size() == kMediumRectangleSize) == medium) view = *it;
        if (!view) return medium ? "no medium-rectangle banner view" : "no banner view";
        fireLater(s, view, event, value);
        return {};
    }
    const AdKind kind = target == AdTarget::Interstitial ? AdKind::Interstitial : AdKind::Rewarded;
    // An ad of this kind on screen comes before a newer one that is loaded but waiting.
    std::shared_ptr<FullScreenAd> ad = s.onScreen && s.onScreen->kind() == kind ? s.onScreen : nullptr;
    if (!ad) ad = (kind == AdKind::Interstitial ? s.newestInterstitial : s.newestRewarded).lock();
    if (!ad || ad->destroyed()) return std::string("no ") + kindName(kind) + " ad";
    if (event == AdEventKind::Closed)  // the ad leaves the screen as a close by the player does
        s.close(ad);
    else
        fireLater(s, ad, event, value);
    return {};
}

bool AdNetwork::pauseAppInBackground() const { return state_->pauseInBackground; }
bool AdNetwork::mainThreadDelivery() const { return state_->mainThreadDelivery; }
std::vector<std::shared_ptr<BannerView>> AdNetwork::banners() const { return state_->banners; }
std::shared_ptr<FullScreenAd> AdNetwork::onScreen() const { return state_->onScreen; }
std::shared_ptr<FullScreenAd> AdNetwork::rewardPending() const { return state_->rewardedAd; }
bool AdNetwork::consentFormOnScreen() const { return state_->formOnScreen != nullptr; }
const std::vector<std::string>& AdNetwork::calls() const { return state_->calls; }
void AdNetwork::setCallSink(std::function<void(const std::string&)> sink) { state_->sink = std::move(sink); }

}  // namespace platform
