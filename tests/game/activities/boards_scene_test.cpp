// The shipped "Room1" and "Outdoor", played through the engine with real physics: pieces carried
// along paths, as a finger moves them. Room1's puzzle pieces are carried by their drag component
// and stay where they are let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/activities/plane_cleaning.h"
#include "game/activities/room1.h"
#include "tests/game/activities/board_scene.h"

namespace activities_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

using BoardsScene = BoardScene;

TEST_F(BoardsScene, EveryLetterGoesOntoItsCapitalAndSoundsOnce) {
    load("Room1");
    auto sound = find("letter sound").getComponent<engine::AudioSource>();
    int played = 0;
    for (char l = 'a'; l <= 'z'; ++l) {
        const std::string tile(1, l), target(1, static_cast<char>(l - 'a' + 'A'));
        SCOPED_TRACE(tile);
        ASSERT_FALSE(imageOn(target));
        carryOnto(tile, target);
        EXPECT_FALSE(find(tile).activeSelf());
        EXPECT_TRUE(imageOn(target));
        EXPECT_FALSE(boxOn(target));
        EXPECT_EQ(sound->playCount(), ++played);
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(BoardsScene, ALetterLetGoElsewhereGoesHomeAndTouchesNothingThere) {
    load("Room1");
    SceneObject& m = find("m");
    const Vec3 home = m.localPosition();
    ASSERT_EQ(home, (Vec3{-43, -5, 0}));
    carryOnto("m", "Q");
    EXPECT_TRUE(m.activeSelf());
    EXPECT_EQ(m.localPosition(), home);
    EXPECT_FALSE(boxOn("m"));
    EXPECT_FALSE(imageOn("Q"));
    eng->run(1.0);
    EXPECT_EQ(m.localPosition(), home);  // its body is frozen: it stays where it was sent
}

// The board's table of home positions against the places the scene gives the pieces: every piece
// let go where it touches nothing goes back to where the scene put it.
TEST_F(BoardsScene, EveryPieceLetGoAwayFromTheTargetsGoesBackToItsPlaceInTheScene) {
    load("Room1");
    std::vector<std::string> pieces;
    for (char l = 'a'; l <= 'z'; ++l) pieces.emplace_back(1, l);
    pieces.emplace_back("brush");
    for (const std::string& name : pieces) {
        SCOPED_TRACE(name);
        SceneObject& piece = find(name);
        const Vec3 home = piece.localPosition();
        eng->pointerDownOn(piece);
        eng->tick(1.0 / 60);
        eng->pointerMove(eng->mainCamera()->worldToScreen({-7, 0.5f, 0}));  // below the targets, left of the board
        eng->tick(1.0 / 60);
        ASSERT_NE(piece.localPosition(), home);
        eng->pointerUp();
        eng->tick(1.0 / 60);
        EXPECT_TRUE(piece.activeSelf());
        EXPECT_EQ(piece.localPosition(), home);
    }
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(BoardsScene, TheBrushTakesAColourFromAPotAndPaintsTheBoardStrokeByStroke) {
    load("Room1");
    SceneObject& brush = find("brush");
    carryOnto("brush", "red");
    EXPECT_TRUE(find("red tip").activeSelf());
    EXPECT_EQ(brush.localPosition(), (Vec3{40, 94, 0}));
    const float alphas[] = {100, 150, 200, 255, 255};
    for (float a : alphas) {
        carryOnto("brush", "board");  // each drag starts at home, off the board: a new stroke
        EXPECT_TRUE(find("red layer").activeSelf());
        EXPECT_NEAR(alpha("red layer"), a, 1e-3);
    }
    carryOnto("brush", "green");
    carryOnto("brush", "board");
    EXPECT_FALSE(find("red layer").activeSelf());
    EXPECT_TRUE(find("green layer").activeSelf());
    EXPECT_NEAR(alpha("green layer"), 100, 1e-3);
    EXPECT_EQ(brush.getComponent<game::Room1>()->count1, 0);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(BoardsScene, EveryPuzzlePieceLightsItsSlotAndAWrongSlotNothing) {
    load("Room1");
    auto piece = [&](int n) -> SceneObject& { return in("puzzle pieces", "puzzle" + std::to_string(n)); };
    auto slot = [&](int n) -> SceneObject& { return in("picture puzzle", "puzzle" + std::to_string(n)); };
    auto lit = [&](int n) { return imageOn("slot" + std::to_string(n) + " picture"); };
    // A wrong slot first: the piece stays where it is let go.
    SceneObject& p4 = piece(4);
    Vec3 s5 = slot(5).worldPosition();
    carry(p4, {{s5.x, s5.y}});
    eng->run(0.5);
    EXPECT_TRUE(p4.activeSelf());
    EXPECT_NEAR(p4.worldPosition().x, s5.x, 1e-3);
    EXPECT_NEAR(p4.worldPosition().y, s5.y, 1e-3);
    EXPECT_FALSE(lit(5));
    EXPECT_TRUE(imageOn(slot(5)));  // the slot's outline

    for (int n = 1; n <= 18; ++n) {
        SCOPED_TRACE(n);
        Vec3 s = slot(n).worldPosition();
        carry(piece(n), {{s.x, s.y}});
        EXPECT_FALSE(piece(n).activeSelf());
        EXPECT_TRUE(lit(n));
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(BoardsScene, TheSpongeSoapsThePlaneAndTheShowerRinsesIt) {
    load("Outdoor");
    SceneObject& sponge = find("spunch");
    const Vec3 rest = sponge.worldPosition();
    for (float a : {50, 100, 150}) {
        carryOnto("spunch", "plane");
        EXPECT_NEAR(alpha("bubble"), a, 1e-3);
        EXPECT_EQ(alpha("spunch"), 0);      // transparent where it was let go
        carry(sponge, {{rest.x, rest.y}});  // off the plane again
    }
    SceneObject& shower = find("shower");
    const Vec3 showerRest = shower.worldPosition();
    for (float a : {200, 150}) {
        carryOnto("shower", "plane");
        EXPECT_NEAR(alpha("bubble"), a, 1e-3);
        EXPECT_NEAR(alpha("dust"), a, 1e-3);
        carry(shower, {{showerRest.x, showerRest.y}});
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(BoardsScene, TheDrillFillsAHoleInFiveStrokesAndTheHoleThenTakesNoMore) {
    load("Outdoor");
    SceneObject& drill = find("drill");
    const Vec3 rest = drill.worldPosition();
    SceneObject& hole = find("hole");
    const Vec3 h = hole.worldPosition();
    // Over the plane's top, then down onto the hole and back the same way: no other hole is crossed.
    const float above = 4.5f;
    for (float a : {200, 150, 100, 50, 0, 0}) {
        carry(drill, {{rest.x, above}, {h.x, above}, {h.x, h.y}});
        EXPECT_NEAR(alpha(hole), a, 1e-3);
        carry(drill, {{h.x, above}, {rest.x, above}, {rest.x, rest.y}});
    }
    EXPECT_FALSE(hole.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(drill.getComponent<game::PlaneCleaning>()->cnt3, 0);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace activities_test
