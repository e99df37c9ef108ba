// The shipped cabin through the real engine: things let go above a hand, a bin, a fruit or the
// face fall onto it.
#include "engine/ui.h"
#include "tests/game/activities/activity_fixture.h"
#include "tests/game/shipped_scene.h"

namespace activities_test {
namespace {

class PlaneInsideScene : public gametest::ShippedScene {
protected:
    void SetUp() override { load("Plane Inside"); }
    // Reads only the picture's own switch, so it can be true for an object that is hidden.
    bool imageOn(const std::string& name) { return find(name).getComponent<engine::Image>()->enabled(); }
    // Also false when a parent is hidden, unlike activeSelf().
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
};

TEST_F(PlaneInsideScene, EveryHandTakesOneThing) {
    // One loaded scene serves all 36 hands, so each round relies on the cup having been taken out
    // of the hand before.
    for (int n = 1; n <= 36; ++n) {
        const std::string hand = "handcol" + std::to_string(n);
        SCOPED_TRACE(hand);
        drop(find("cup"), find(hand));
        EXPECT_EQ(parentOf("cup"), hand);
        EXPECT_FALSE(boxOn(hand));
        // Taken out again: the hand opens in the same drag.
        dragTo(find("cup"), 0, -1.8f);
        EXPECT_TRUE(boxOn(hand));
        eng->run(1);
    }
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(PlaneInsideScene, AFullHandLetsTheNextThingFallThroughToTheRowBelow) {
    drop("cup", "handcol5");
    drop("teddy", "handcol5");
    EXPECT_EQ(parentOf("cup"), "handcol5");
    // Hand 5 closed its collider when the cup landed, so the teddy falls past it to hand 23, the
    // one 18 numbers on.
    EXPECT_EQ(parentOf("teddy"), "handcol23");
    drop("book", "handcol6");
    EXPECT_EQ(parentOf("book"), "handcol6");
    EXPECT_FALSE(imageOn("book"));
    // In this scene child 0 of the book is its cover, while child 0 of the bag in the next test is
    // its placed look.
    EXPECT_TRUE(find("book").child(0)->getComponent<engine::Image>()->enabled());
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(PlaneInsideScene, TheBagGoesIntoAnOverheadBin) {
    drop("bag", "bag7");
    EXPECT_EQ(parentOf("bag"), "bag7");
    EXPECT_FALSE(imageOn("bag"));
    EXPECT_TRUE(find("bag").child(0)->activeInHierarchy());  // its placed look
    EXPECT_FALSE(boxOn("bag7"));
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(PlaneInsideScene, TheGlassTakesJuiceAtAFruitAndIsDrunkAtTheFaceWhereFoodIsEaten) {
    drop("glass", "grapes");
    EXPECT_EQ(parentOf("glass"), "grapes");
    EXPECT_TRUE(shown("grape juice"));
    EXPECT_EQ(find("grapes splash").getComponent<engine::ParticleEmitter>()->playCount(), 1);
    // Moving on to another fruit swaps the juice: the new one shows and the old one must go.
    drop("glass", "mango");
    EXPECT_EQ(parentOf("glass"), "mango");
    EXPECT_TRUE(shown("mango juice"));
    EXPECT_FALSE(shown("grape juice"));

    // Play counts add up over the scene, so the drink makes 1 and the cake 2.
    auto& eat = *find("face").getComponent<engine::AudioSource>();
    drop("glass", "face");
    EXPECT_FALSE(shown("mango juice"));
    // Drinking removes only the juice; the glass stays and can be filled again, as the apple shows
    // below.
    EXPECT_TRUE(shown("glass"));
    EXPECT_EQ(eat.playCount(), 1);

    drop("glass", "apple");  // out of the way of the food
    EXPECT_TRUE(shown("apple juice"));
    drop("cake", "face");
    // Food vanishes as a whole, unlike the glass.
    EXPECT_FALSE(shown("cake"));
    EXPECT_EQ(eat.playCount(), 2);
    EXPECT_EQ(errors(), 0u) << lastLine();
}

}  // namespace
}  // namespace activities_test
