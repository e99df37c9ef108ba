// The shipped "Toy Room" through the real engine: the lock-and-picture board's pieces fall and
// stick to its shelves, and light, open and lock the board.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "tests/game/activities/board_scene.h"

namespace activities_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

class ToyRoom : public BoardScene {
protected:
    void SetUp() override { load("Toy Room"); }

    // A piece of the lock board where it rests at the start.
    SceneObject& piece(const std::string& name) { return in("pieces", name); }
    SceneObject& picture(int n) { return in("lock board", "puzzle" + std::to_string(n)); }
    bool lockShown(int k) { return find("board lock" + std::to_string(k)).activeSelf(); }
};

TEST_F(ToyRoom, EveryPicturePieceLightsItsOwnPicture) {
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        SceneObject& p = piece("puzzle" + std::to_string(n));
        ASSERT_FALSE(imageOn(picture(n)));
        carryOnto(p, picture(n));
        EXPECT_FALSE(p.activeSelf());
        EXPECT_TRUE(imageOn(picture(n)));
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ToyRoom, ThreeLocksOpenTheLayerAndTheBoardItemOnTheStandBringsItBack) {
    SceneObject* locks[] = {&piece("lock1"), &piece("lock2"), &piece("lock3")};
    SceneObject& item = piece("board item");
    carryOnto(*locks[0], find("layer"));
    carryOnto(*locks[2], find("layer"));
    EXPECT_TRUE(lockShown(1) && lockShown(3));
    EXPECT_TRUE(find("layer").activeSelf());
    carryOnto(*locks[1], find("layer"));
    EXPECT_FALSE(find("layer").activeSelf());
    for (auto* lock : locks) EXPECT_FALSE(lock->activeSelf()) << lock->name();

    carryOnto(item, find("stand"));
    eng->run(1.0);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_TRUE(find("layer").activeSelf());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ToyRoom, RoundLetFallAboveRound1SitsInItUntilItIsTakenOut) {
    SceneObject& round = piece("round");
    SceneObject& round1 = find("round1");
    Vec3 r1 = round1.worldPosition();
    carry(round, {{r1.x, r1.y + 1.2f}});  // let go clear of it: it falls in
    eng->run(1.0);
    EXPECT_EQ(round.parent(), &round1);
    EXPECT_EQ(round.localPosition(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(lockShown(1) && lockShown(2));

    carry(round, {{0, -0.8f}});
    eng->run(1.5);
    EXPECT_FALSE(lockShown(1) || lockShown(2));
    EXPECT_EQ(round.parent()->name(), "collider");  // fallen onto the shelf below and stuck there
    EXPECT_EQ(round.getComponent<engine::RigidBody>()->bodyType(), engine::BodyType::Kinematic);
}

TEST_F(ToyRoom, TheHammerOnItsNailShowsALockForThreeSecondsAndTheLayerAfterTwo) {
    find("layer").hide();
    SceneObject& hammer = piece("hammer");
    SceneObject& nail = in("lock board", "hammer");
    // Carried up to the nail a frame at a time; the timeline starts at the contact.
    eng->pointerDownOn(hammer);
    eng->tick(1.0 / 60);
    const Vec3 from = hammer.worldPosition(), to = nail.worldPosition();
    for (int i = 1; i <= 30 && hammer.activeSelf(); ++i) {
        const float k = i / 30.0f;
        eng->pointerMove(eng->mainCamera()->worldToScreen(from + Vec3{(to.x - from.x) * k, (to.y - from.y) * k, 0}));
        eng->tick(1.0 / 60);
    }
    const double contact = eng->time();
    eng->pointerUp();
    EXPECT_FALSE(hammer.activeSelf());
    EXPECT_FALSE(nail.activeSelf());
    EXPECT_TRUE(lockShown(1));

    // Each row: seconds after the contact, then what stands at that moment.
    const struct {
        double at;
        bool layer, lock1;
    } rows[] = {{1.9, false, true}, {2.1, true, true}, {2.9, true, true}, {3.1, true, false}};
    for (const auto& r : rows) {
        eng->run(contact + r.at - eng->time());
        SCOPED_TRACE(r.at);
        EXPECT_EQ(find("layer").activeSelf(), r.layer);
        EXPECT_EQ(lockShown(1), r.lock1);
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(ToyRoom, APieceLetGoInTheAirFallsOntoAShelfAndSticks) {
    SceneObject& p = piece("puzzle9");
    carry(p, {{-1, -0.7f}});  // between the board's targets and the upper shelf
    eng->run(1.5);
    EXPECT_EQ(p.parent()->name(), "collider");
    EXPECT_NEAR(p.worldPosition().x, -1, 1e-2);
    EXPECT_LT(p.worldPosition().y, -1.1f);
    EXPECT_EQ(p.getComponent<engine::RigidBody>()->bodyType(), engine::BodyType::Kinematic);
}

}  // namespace
}  // namespace activities_test
