// The baggage scanner in the shipped "Park" through the real engine: a scan bag let go above the
// machine falls onto it and is checked once.
#include "engine/ui.h"
#include "tests/game/activities/activity_fixture.h"
#include "tests/game/shipped_scene.h"

namespace activities_test {
namespace {

class ScannerScene : public gametest::ShippedScene {
protected:
    bool imageOn(const std::string& name) { return find(name).getComponent<engine::Image>()->enabled(); }
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
};

TEST_F(ScannerScene, EachBagGoesThroughTheScannerOnce) {
    const float spotX[] = {788, 606, 434, 1001};
    for (int k = 1; k <= 4; ++k) {
        const std::string bag = "bag" + std::to_string(k);
        const std::string picture = "scan picture " + std::to_string(k);
        SCOPED_TRACE(bag);
        load("Park");
        drop(find(bag), find("machine"), 0.5);
        EXPECT_EQ(parentOf(bag), "scan belt");
        EXPECT_NEAR(find(bag).localPosition().x, spotX[k - 1], 0.5);
        EXPECT_FALSE(imageOn(bag));
        EXPECT_TRUE(shown(picture));
        eng->run(2.6);  // 3 s after it touched the scanner
        EXPECT_TRUE(imageOn(bag));
        EXPECT_FALSE(shown(picture));
        EXPECT_TRUE(shown("ok sign"));
        eng->run(1.0);
        EXPECT_FALSE(shown("ok sign"));
        // It rests on its spot: no second contact, no second scan.
        eng->run(4);
        EXPECT_EQ(eng->pendingTimedCalls(), 0u);
        EXPECT_TRUE(imageOn(bag));
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

}  // namespace
}  // namespace activities_test
