// Interstitial pacing: a press asks for an interstitial only once the countdown has run out.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/ad_caller.h"
#include "game/ads/ad_manager.h"
#include "tests/game/ads/ads_fixture.h"

namespace ad_caller_test {
namespace {

using game::AdCaller;
using game::AdManager;

constexpr double kFrame = 1.0 / 60;

class AdCallerTest : public adstest::AdsTest {
protected:
    AdCaller& pacer(float timeRemaining, bool running) {
        auto& c = addWith<AdCaller>("ad caller");
        c.timeRemaining = timeRemaining;
        c.timerIsRunning = running;
        return c;
    }
    // Whether a press asked the ad service for an interstitial.
    bool asks(AdCaller& c) {
        const auto before = starting("info Showing interstitial ad.").size() +
                            starting("error Interstitial ad is not ready yet.").size();
        c.ShowAd();
        return starting("info Showing interstitial ad.").size() +
                   starting("error Interstitial ad is not ready yet.").size() >
               before;
    }
};

TEST_F(AdCallerTest, ReadyOneFrameAfterTheCountdownHasRunOut) {
    struct Case {
        float start;
        bool running;
        int frames;
        bool asks;
    };
    const Case cases[] = {
        {0, true, 1, true},       // ready at the first frame
        {0, false, 600, false},   // never running: never ready
        {0.02f, true, 2, false},  // the second frame brings it below 0, and is not enough
        {0.02f, true, 3, true},   // the next one is
        {-5, true, 1, true},      // below 0 from the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.running ? " running, " : " stopped, ") + std::to_string(c.frames));
        launch();
        addWith<AdManager>("AdManager");
        auto& caller = pacer(c.start, c.running);
        for (int i = 0; i < c.frames; ++i) frame();
        EXPECT_EQ(asks(caller), c.asks);
        if (c.asks) {
            EXPECT_TRUE(caller.timerIsRunning);
            EXPECT_FLOAT_EQ(caller.timeRemaining, 30);
        }
    }
}

TEST_F(AdCallerTest, APressWithinThirtySecondsDoesNothingTheNextOneAsksAgain) {
    addWith<AdManager>("AdManager");
    auto& caller = pacer(0, true);
    run(1);
    EXPECT_TRUE(asks(caller));
    EXPECT_EQ(events.back(), "ads show interstitial #2");
    EXPECT_FALSE(asks(caller)) << "at once";
    run(29.9);
    EXPECT_FALSE(asks(caller)) << "29.9 s later";
    EXPECT_EQ(starting("ads show").size(), 1u);
    run(0.1 + 2 * kFrame);
    EXPECT_TRUE(asks(caller));
    EXPECT_EQ(events.back(), "error Interstitial ad is not ready yet.") << "the first one is still on screen";
}

TEST_F(AdCallerTest, WithoutAnAdServiceThePressOnlyRestartsTheCountdown) {
    auto& caller = pacer(0, true);
    frame();
    frame();
    caller.ShowAd();
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(caller.timeRemaining, 30);
    EXPECT_EQ(AdCaller::instance.get(), &caller);
}

}  // namespace
}  // namespace ad_caller_test
