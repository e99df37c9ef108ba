// The consent flow: update, then the form loaded and shown while consent is required.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/ad_manager.h"
#include "game/ads/ump_manager.h"
#include "tests/game/ads/ads_fixture.h"

namespace ump_manager_test {
namespace {

using game::UmpManager;
using platform::ConsentMode;

const std::string kUpdate = "consent update under-age-of-consent=1 debug-geography=1 test-devices=[\"\"]";
const std::string kLoad = "consent load-form";

class UmpManagerTest : public adstest::AdsTest {
protected:
    std::vector<std::string> flow() const {  // the consent calls and error lines, in order
        std::vector<std::string> out;
        // Matches at the start of the line only. Info lines and "ads" calls drop out, so the
        // expected lists stay valid whatever else is logged.
        for (const auto& e : events)
            if (e.rfind("consent", 0) == 0 || e.rfind("error", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(UmpManagerTest, EachAnswerOfTheConsentModule) {
    struct Case {
        ConsentMode mode;
        std::vector<std::string> flow;
        bool formOnScreen;
    };
    // The calls stop at the step that fails: a failed update never reaches the load, and a failed
    // load never reaches the show. NoForm also ends after the update, but without an error. With
    // ErrorShow the show call is made, yet no form is on screen.
    const Case cases[] = {
        {ConsentMode::NotRequired, {kUpdate, kLoad}, false},  // the form is held, not shown
        {ConsentMode::NoForm, {kUpdate}, false},
        {ConsentMode::Required, {kUpdate, kLoad, "consent form #1 show"}, true},
        {ConsentMode::ErrorUpdate,
         {kUpdate, "error consent error 1: the consent information could not be updated"},
         false},
        {ConsentMode::ErrorLoad, {kUpdate, kLoad, "error consent error 3: the form could not be loaded"}, false},
        {ConsentMode::ErrorShow,
         {kUpdate, kLoad, "consent form #1 show", "error consent error 5: the form could not be shown"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        launch();
        // Set on the new launch's network and before the component is added, so the first update
        // already meets this mode.
        ads().setConsentMode(c.mode);
        addWith<UmpManager>("UmpManager");
        run(2);
        EXPECT_EQ(flow(), c.flow);
        EXPECT_EQ(ads().consentFormOnScreen(), c.formOnScreen);
    }
}

TEST_F(UmpManagerTest, TheFormComesBackAfterEachDismissalWhileConsentIsStillRequired) {
    ads().setConsentMode(ConsentMode::Required);
    addWith<UmpManager>("UmpManager");
    run(1);
    ASSERT_EQ(ads().dismissConsentForm(false), "");  // closed without an answer: still required
    run(1);
    ASSERT_EQ(ads().dismissConsentForm(), "");  // answered: obtained
    run(1);
    // Three loads but two shows: the first dismissal leaves consent required, so form #2 is loaded
    // and shown; the second obtains it, so the third form is loaded and merely held.
    EXPECT_EQ(flow(),
              (std::vector<std::string>{kUpdate, kLoad, "consent form #1 show", kLoad, "consent form #2 show", kLoad}));
    EXPECT_FALSE(ads().consentFormOnScreen());
    EXPECT_EQ(ads().consent().status(), platform::ConsentStatus::Obtained);
}

TEST_F(UmpManagerTest, TheDebugSettingsComeFromTheSceneData) {
    auto& ump = addWith<UmpManager>("UmpManager");
    // Changing the fields after adding the component still works because the update is sent on the
    // first frame, not while the component is added. The geography value ends up as
    // debug-geography=0, where the default gives 1.
    ump.debugGeography = platform::kGeographyDisabled;
    ump.testDeviceHashedId = "333422B3F7088CEC57E7E9C24342C760";
    frame();
    EXPECT_EQ(
        flow().at(0),
        "consent update under-age-of-consent=1 debug-geography=0 test-devices=[\"333422B3F7088CEC57E7E9C24342C760\"]");
}

TEST_F(UmpManagerTest, AdsGoOnWhileTheFormIsOnScreen) {
    ads().setConsentMode(ConsentMode::Required);
    addWith<UmpManager>("UmpManager");
    auto& service = addWith<game::AdManager>("AdManager");
    // One second covers both sides: the form comes on screen and the interstitial is loaded, so
    // the show below has an ad to use.
    run(1);
    ASSERT_TRUE(ads().consentFormOnScreen());
    service.ShowInterstialAd();
    EXPECT_TRUE(has("info Showing interstitial ad."));
}

}  // namespace
}  // namespace ump_manager_test
