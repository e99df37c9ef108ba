// The ad network stand-in: when it answers, and what it answers in each scripted mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ad_network.h"

namespace {

using namespace platform;

// One engine frame at scene time `now`: everything that fell due.
void frame(AdNetwork& ads, double now) {
    // The time is set first, because it decides what is due. The loop then ends although callbacks
    // may ask for more, since new requests wait for the next frame.
    ads.beginFrame(now);
    while (auto next = ads.takeDue()) next();
}

TEST(AdNetwork, AnswersOnALaterFrameOnceDueNeverInsideTheCall) {
    AdNetwork ads;
    std::vector<std::string> seen;
    ads.start([&](const std::optional<StartStatus>& s) { seen.push_back(s ? "started" : "no status"); });
    EXPECT_FALSE(ads.takeDue()) << "not before the next frame";
    // Half the delay must give nothing and exactly the full delay must answer: an answer is due at
    // its time, not after it.
    frame(ads, kStartSeconds / 2);
    EXPECT_TRUE(seen.empty()) << "not before it is due";
    frame(ads, kStartSeconds);
    EXPECT_EQ(seen, std::vector<std::string>{"started"});

    // What a callback asks for waits for the next frame, even with no delay.
    auto view = ads.createBanner("unit", kBannerSize, AdPosition::Top);
    view->load({});
    // The click is fired from inside the loaded callback. An empty text from fireEvent means it
    // was accepted.
    view->onLoaded.add([&] { ASSERT_EQ(ads.fireEvent(AdTarget::Banner, AdEventKind::Clicked), ""); });
    view->onClicked.add([&] { seen.push_back("clicked"); });
    frame(ads, 1);
    EXPECT_EQ(seen.size(), 1u);
    // The same time as the frame before: what holds the click back is the frame boundary, not the
    // clock.
    frame(ads, 1);
    EXPECT_EQ(seen.back(), "clicked");
}

TEST(AdNetwork, EachRequestCarriesTheConfigurationInForceWhenItIsMade) {
    AdNetwork ads;
    // The callback does nothing because this test reads just the call log. No configuration is set
    // yet, which the log shows as -1.
    ads.loadInterstitial("first", {}, [](auto, const auto&) {});
    RequestConfiguration tagged;
    tagged.childDirected = kChildDirectedTrue;
    ads.setRequestConfiguration(tagged);
    ads.loadRewarded("second", {}, [](auto, const auto&) {});
    // The first request keeps -1 after the change, and the request numbers run on across kinds of
    // ad: interstitial 1, then rewarded 2.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{
                               "ads request interstitial #1 unit=\"first\" child-directed=-1",
                               "ads configuration child-directed=1",
                               "ads request rewarded #2 unit=\"second\" child-directed=1",
                           }));
}

// Both orders are real: an ad closing by itself gives the reward first, while the script here
// closes first and grants afterwards.
TEST(AdNetwork, ARewardComesOncePerShowBeforeOrAfterTheClose) {
    for (bool autoClose : {false, true}) {
        SCOPED_TRACE(autoClose ? "closing by itself" : "closed by the script");
        AdNetwork ads;
        ads.setAutoClose(autoClose);
        std::shared_ptr<RewardedAd> ad;
        ads.loadRewarded("unit", {}, [&](auto loaded, const auto&) { ad = loaded; });
        frame(ads, kLoadSeconds);
        ASSERT_TRUE(ad && ad->canShow());
        std::vector<std::string> seen;
        ad->onClosed.add([&] { seen.push_back("closed"); });
        ad->show([&](const Reward&) { seen.push_back("reward"); });
        // A loaded ad can be shown once; after show() it reports that it cannot be shown again.
        EXPECT_FALSE(ad->canShow());
        if (autoClose) {
            frame(ads, kLoadSeconds + kAutoCloseSeconds);
            // A second frame at the same time picks up what was put off by the first.
            frame(ads, kLoadSeconds + kAutoCloseSeconds);
            EXPECT_EQ(seen, (std::vector<std::string>{"reward", "closed"}));
        } else {
            frame(ads, 10);
            EXPECT_TRUE(seen.empty()) << "it stays on screen until closed";
            ASSERT_EQ(ads.closeAd(), "");
            // Granted after the close on purpose: closing the ad must not cancel a reward not yet
            // given.
            ASSERT_EQ(ads.grantReward(), "");
            frame(ads, 10);
            EXPECT_EQ(seen, (std::vector<std::string>{"closed", "reward"}));
        }
        // A text that is not empty is a refusal, so a second reward for the same show is turned
        // down in both modes.
        EXPECT_NE(ads.grantReward(), "") << "one reward per show";
        EXPECT_FALSE(ads.onScreen());
    }
}

// As the game's ad service does at start-up with the interstitial it showed before a load.
TEST(AdNetwork, AnAdDestroyedOnScreenLeavesItWithoutAnEventAndTheNextOneOpens) {
    for (bool autoClose : {false, true}) {
        SCOPED_TRACE(autoClose ? "closing by itself" : "closed by the script");
        AdNetwork ads;
        ads.setAutoClose(autoClose);
        std::vector<std::shared_ptr<InterstitialAd>> loaded;
        for (int i = 0; i < 2; ++i)
            ads.loadInterstitial("unit", {}, [&](auto ad, const auto&) { loaded.push_back(ad); });
        frame(ads, kLoadSeconds);
        ASSERT_EQ(loaded.size(), 2u);
        std::vector<std::string> seen;
        for (const auto& ad : loaded) {
            const std::string id = "#" + std::to_string(ad->id());
            ad->onOpened.add([&seen, id] { seen.push_back(id + " opened"); });
            ad->onClosed.add([&seen, id] { seen.push_back(id + " closed"); });
            ad->onFailedToOpen.add([&seen, id](const auto&) { seen.push_back(id + " failed to open"); });
        }
        const std::string first = "#" + std::to_string(loaded[0]->id());
        const std::string second = "#" + std::to_string(loaded[1]->id());

        loaded[0]->show();
        frame(ads, 1);
        loaded[0]->destroy();
        EXPECT_FALSE(ads.onScreen());
        EXPECT_NE(ads.closeAd(), "");
        frame(ads, 1.5);
        loaded[1]->show();
        frame(ads, 2);
        EXPECT_EQ(ads.onScreen(), loaded[1]);
        // The first one's own auto-close time passes and leaves the second on screen.
        frame(ads, 1 + kAutoCloseSeconds);
        EXPECT_EQ(seen, (std::vector<std::string>{first + " opened", second + " opened"}));
    }
}

// As the game's ad service does when its start-up completes while the rewarded ad it held is on
// screen: the player may have earned the reward before the ad was destroyed, or be granted it after.
TEST(AdNetwork, ARewardedAdDestroyedOnScreenGivesNoRewardNorAnyOtherEvent) {
    for (bool earnedFirst : {false, true}) {
        for (bool autoClose : {false, true}) {
            SCOPED_TRACE(std::string(earnedFirst ? "earned, then destroyed" : "destroyed, then earned") +
                         (autoClose ? ", closing by itself" : ", closed by the script"));
            AdNetwork ads;
            ads.setAutoClose(autoClose);
            std::shared_ptr<RewardedAd> ad;
            ads.loadRewarded("unit", {}, [&](auto loaded, const auto&) { ad = loaded; });
            frame(ads, kLoadSeconds);
            ASSERT_TRUE(ad);
            std::vector<std::string> seen;
            ad->onOpened.add([&] { seen.push_back("opened"); });
            ad->onClosed.add([&] { seen.push_back("closed"); });
            ad->show([&](const Reward&) { seen.push_back("reward"); });
            frame(ads, 1);
            ASSERT_EQ(seen, std::vector<std::string>{"opened"});
            if (earnedFirst) { ASSERT_EQ(ads.grantReward(), ""); }
            ad->destroy();
            if (!earnedFirst) {
                EXPECT_EQ(ads.rewardPending(), ad);
                EXPECT_EQ(ads.grantReward(), "") << "played, to no effect";
            }
            EXPECT_FALSE(ads.rewardPending());
            EXPECT_NE(ads.grantReward(), "") << "one reward per show";
            frame(ads, 2);
            frame(ads, 1 + kAutoCloseSeconds);
            EXPECT_EQ(seen, std::vector<std::string>{"opened"});
        }
    }
}

TEST(AdNetwork, ConsentAnswersOfEachMode) {
    struct Case {
        ConsentMode mode;
        bool updateFails;
        bool formAvailable;
        ConsentStatus status;
        bool loadFails;
        bool showFails;
    };
    // The steps fail independently. NoForm passes the update but has nothing to load, ErrorLoad
    // reports a form as available and still fails to load it, and ErrorShow fails at the last
    // step.
    const Case cases[] = {
        {ConsentMode::NotRequired, false, true, ConsentStatus::NotRequired, false, false},
        {ConsentMode::Required, false, true, ConsentStatus::Required, false, false},
        {ConsentMode::NoForm, false, false, ConsentStatus::NotRequired, true, false},
        {ConsentMode::ErrorUpdate, true, false, ConsentStatus::Unknown, true, false},
        {ConsentMode::ErrorLoad, false, true, ConsentStatus::Required, true, false},
        {ConsentMode::ErrorShow, false, true, ConsentStatus::Required, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AdNetwork ads;
        ads.setConsentMode(c.mode);
        auto& consent = ads.consent();
        std::optional<ConsentError> updated, loadError, dismissed;
        consent.update({true, {kGeographyEea, {""}}}, [&](const auto& e) { updated = e; });
        // Each step gets its own later frame, at 1, 2, 3 and 4 seconds, because an answer does not
        // come inside the call that asks.
        frame(ads, 1);
        EXPECT_EQ(updated.has_value(), c.updateFails);
        EXPECT_EQ(consent.formAvailable(), c.formAvailable);
        EXPECT_EQ(consent.status(), c.status);
        std::shared_ptr<ConsentForm> form;
        consent.loadForm([&](auto f, const auto& e) {
            form = f;
            loadError = e;
        });
        frame(ads, 2);
        EXPECT_EQ(loadError.has_value(), c.loadFails);
        EXPECT_EQ(form == nullptr, c.loadFails);
        // Modes whose load fails have nothing to show, so their row ends here.
        if (!form) continue;
        // Needed beside the optional, which is empty both before any answer and after a dismissal
        // without error.
        bool answered = false;
        form->show([&](const auto& e) {
            answered = true;
            dismissed = e;
        });
        frame(ads, 3);
        // A failed show answers at once. A form that opens stays on screen and answers when it is
        // dismissed.
        EXPECT_EQ(answered, c.showFails);
        EXPECT_EQ(ads.consentFormOnScreen(), !c.showFails);
        if (c.showFails) continue;
        ASSERT_EQ(ads.dismissConsentForm(), "");
        frame(ads, 4);
        EXPECT_TRUE(answered);
        EXPECT_FALSE(dismissed);
        // Rows that get this far, NotRequired and Required, both end as Obtained.
        EXPECT_EQ(consent.status(), ConsentStatus::Obtained);
    }
}

TEST(AdNetwork, AnUnknownDebugGeographyIsAnUpdateError) {
    AdNetwork ads;
    std::optional<ConsentError> error;
    // An unknown number is not rejected in the call itself; like other update errors it arrives
    // through the callback on a later frame.
    ads.consent().update({true, {7, {}}}, [&](const auto& e) { error = e; });
    frame(ads, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "consent error 2: unknown debug geography 7");
}

}  // namespace
