// The shipped "Cafe" through the real engine and physics: items carried into hands, the bag
// check, figures let go over the table and the studio, and every draggable object once.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/scene_file.h"
#include "game/placement/drag.h"
#include "tests/game/shipped_scene.h"

namespace cafe_scene_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;

class CafeScene : public gametest::ShippedScene {
protected:
    void SetUp() override { load("Cafe"); }

    game::drag& dragOf(const std::string& name) { return *find(name).getComponent<game::drag>(); }

    // The finger goes down on the object and jumps to a world point: one drag event, one frame.
    void grab(SceneObject& o, Vec3 to) {
        eng->pointerDownOn(o);
        eng->tick(kFrame);
        moveTo(to);
    }
    void moveTo(Vec3 to) {
        eng->pointerMove(eng->mainCamera()->worldToScreen(to));
        eng->tick(kFrame);
    }
    void release() {
        eng->pointerUp();
        eng->tick(kFrame);
    }
    void frames(double seconds) { eng->run(seconds, kFrame); }
};

TEST_F(CafeScene, CupCarriedOntoAHandIsHeldForASecondThenCarriedOutAndSentHome) {
    SceneObject& cup = find("cup1");
    const Vec3 home = cup.worldPosition();
    grab(cup, find("i3").worldPosition());
    EXPECT_EQ(parentOf("cup1"), "c3 holder");
    EXPECT_EQ(cup.localPosition(), (Vec3{-116, 34, 0}));
    EXPECT_FALSE(dragOf("cup1").enabled());

    moveTo({0, 0, 0});
    frames(0.9);
    EXPECT_EQ(parentOf("cup1"), "c3 holder");  // paused: the finger moves on without it
    frames(0.2);
    moveTo({1, 0, 0});
    EXPECT_EQ(parentOf("cup1"), "cups");
    release();
    Vec3 p = cup.worldPosition();
    EXPECT_NEAR(p.x, home.x, 1e-4f);
    EXPECT_NEAR(p.y, home.y, 1e-4f);
    frames(1);  // gravity scale 0: it stays at home
    EXPECT_NEAR(cup.worldPosition().y, home.y, 1e-4f);
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(CafeScene, ItemsInAHandGoWithTheFigure) {
    grab(find("d2"), find("i7").worldPosition());
    release();
    frames(1.1);
    SceneObject& sweet = find("d2");
    const Vec3 offset = sweet.worldPosition() - find("c7").worldPosition();
    grab(find("c7"), {-2, 0.5f, 0});
    release();
    frames(2);
    const Vec3 now = sweet.worldPosition() - find("c7").worldPosition();
    EXPECT_NEAR(now.x, offset.x, 1e-3f);
    EXPECT_NEAR(now.y, offset.y, 1e-3f);
    EXPECT_EQ(parentOf("d2"), "c7 holder");
}

TEST_F(CafeScene, BagOnTheMachineShowsTheSignFromOneAndAHalfToThreeSeconds) {
    grab(find("bag1"), find("machine").worldPosition());
    EXPECT_EQ(parentOf("bag1"), "bag1 check");
    EXPECT_EQ(find("bag1").localPosition(), (Vec3{-6, -7, 0}));
    EXPECT_EQ(find("belt1").getComponent<engine::Animator>()->lastState(), "checking bags");
    release();  // paused: no release, the machine stays open
    EXPECT_TRUE(find("machine").getComponent<engine::BoxCollider>()->enabled());

    frames(1.4);
    EXPECT_FALSE(find("ok sign").activeSelf());
    frames(0.2);
    EXPECT_TRUE(find("ok sign").activeSelf());
    EXPECT_FALSE(dragOf("bag1").enabled());
    frames(1.4);
    EXPECT_FALSE(find("ok sign").activeSelf());
    EXPECT_TRUE(dragOf("bag1").enabled());
    EXPECT_EQ(parentOf("bag1"), "bag1 check");
}

TEST_F(CafeScene, FigureLetGoOverTheTableOrTheStudioFallsOntoItAndSitsThere) {
    grab(find("c1"), {-6, 1, 0});
    release();
    frames(1.5);
    EXPECT_EQ(parentOf("c1"), "table seats");
    EXPECT_TRUE(find("table overlay").activeSelf());
    EXPECT_TRUE(dragOf("c1").enabled());

    grab(find("c12"), {6, 1, 0});
    release();
    frames(1.5);
    EXPECT_EQ(parentOf("c12"), "studio seats");
    EXPECT_TRUE(find("studio left overlay").activeSelf());
    EXPECT_TRUE(find("studio right overlay").activeSelf());

    // Any figure's next drag hides the shared overlays while the others still sit.
    grab(find("c6"), {0, 0.5f, 0});
    EXPECT_FALSE(find("table overlay").activeSelf());
    EXPECT_FALSE(find("studio left overlay").activeSelf());
    EXPECT_EQ(parentOf("c1"), "table seats");
    EXPECT_EQ(parentOf("c12"), "studio seats");
    release();
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(CafeScene, FlowerLetGoAboveAHandFallsIntoIt) {
    Vec3 hand = find("i5a").worldPosition();  // no table, rack or studio above it
    grab(find("f5"), {hand.x, hand.y + 1.5f, 0});
    release();
    EXPECT_EQ(parentOf("f5"), "flower table");
    frames(1.5);
    EXPECT_EQ(parentOf("f5"), "c5 holder");
    EXPECT_EQ(find("f5").localPosition(), (Vec3{111, 65, 0}));
    EXPECT_EQ(find("f5").localRotation(), -10);
}

// Every draggable object of the scene carried and let go: the scene fills every slot each kind uses.
TEST_F(CafeScene, EveryDraggableObjectCarriesAndReleasesWithoutAFault) {
    std::vector<SceneObject*> draggable;
    for (SceneObject* o : eng->allObjects())
        if (o->hasComponent<game::drag>()) draggable.push_back(o);
    EXPECT_EQ(draggable.size(), 12u + 8 + 3 + 4 + 5 + 4 + 3);
    for (SceneObject* o : draggable) {
        SCOPED_TRACE(o->name());
        grab(*o, {0, 0.8f, 0});
        moveTo({0.5f, 0.9f, 0});
        release();
        frames(0.1);
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

}  // namespace
}  // namespace cafe_scene_test
