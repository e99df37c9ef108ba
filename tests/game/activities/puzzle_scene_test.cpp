/*
 * Checks that a piece touching an object of its own name hides itself and switches on one picture
 * from its list. The number N in "puzzleN" selects entry N-1, for N from 1 to 18. Hiding comes
 * before the lookup, so a list that is too short still leaves the piece hidden. Dragging does not
 * move the piece, and the release only switches its collider on.
 */
#include "game/activities/puzzle_scene.h"

#include "tests/game/activities/board_fixture.h"

namespace activities_test {
namespace {

class Puzzle : public BoardFixture {
protected:
    std::vector<SceneObject*> slots;  // the slot pictures, entry N-1 for piece "puzzleN"

    // `listed` below 18 gives the short list for the fault test. The slot pictures start switched
    // off, so any that is on was lit by the piece.
    game::PuzzleScene& piece(const std::string& name, int listed = 18) {
        slots.clear();
        for (int n = 1; n <= listed; ++n) slots.push_back(&picture("slot picture " + std::to_string(n), false));
        SceneObject& o = root(name);
        // Starts off, so that the release can be seen to switch it on.
        o.addComponent<BoxCollider>().setEnabled(false);
        auto& p = o.addComponent<game::PuzzleScene>();
        for (auto* s : slots) p.puzzle.push_back(refOf(*s));
        return p;
    }
    // Counts over the whole list, so a second picture lit by mistake is noticed too.
    int picturesOn() const {
        int on = 0;
        for (auto* s : slots) on += s->getComponent<Image>()->enabled() ? 1 : 0;
        return on;
    }
};

TEST_F(Puzzle, APieceOnItsOwnSlotIsHiddenAndLightsItsPicture) {
    struct Case {
        const char* piece;
        const char* touched;
        int lit;  // the entry of `puzzle` switched on, or -1
    };
    // "puzzle1" against "puzzle10" rules out a match by prefix. "puzzle19" meets its own name but
    // lies beyond the 18 pieces, so it stays visible and causes no fault.
    const Case cases[] = {
        {"puzzle1", "puzzle1", 0},  {"puzzle18", "puzzle18", 17}, {"puzzle9", "puzzle9", 8},
        {"puzzle3", "puzzle4", -1}, {"puzzle1", "puzzle10", -1},  {"puzzle19", "puzzle19", -1},
        {"puzzle2", "Puzzle2", -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.piece) + " on " + k.touched);
        // A matched piece is hidden and its picture lit, so each case needs a new world.
        fresh();
        auto& p = piece(k.piece);
        SceneObject& target = picture(k.touched, false);

        touch(p, target);

        EXPECT_EQ(p.object().activeSelf(), k.lit < 0);
        EXPECT_EQ(picturesOn(), k.lit < 0 ? 0 : 1);
        if (k.lit >= 0) { EXPECT_TRUE(image(*slots[k.lit]).enabled()); }
        EXPECT_FALSE(image(target).enabled());  // the touched object's own picture stays as it was
        EXPECT_EQ(errors(), 0u);
    }
}

TEST_F(Puzzle, ItMovesNothingAndLetGoSwitchesTheColliderOn) {
    auto& p = piece("puzzle4");
    p.object().setWorldPosition({1, 1, 0});
    dragTo(p.object(), -3, 2);
    EXPECT_EQ(p.object().worldPosition(), (Vec3{1, 1, 0}));
    EXPECT_FALSE(boxOn(p.object()));
    release();
    EXPECT_TRUE(boxOn(p.object()));
}

TEST_F(Puzzle, AShortListEndsTheRuleWithOneFaultAfterThePieceIsHidden) {
    // Piece 9 needs entry 8, but the list ends at entry 4; the log names the index that failed.
    auto& p = piece("puzzle9", 5);
    touch(p, "puzzle9");
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_EQ(picturesOn(), 0);
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(eng->log().contains("[8]"));
}

}  // namespace
}  // namespace activities_test
