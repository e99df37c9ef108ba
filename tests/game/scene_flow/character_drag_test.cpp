// Carrying a figure, letting it go, the holders it re-opens and its panel button.
#include <climits>

#include "character_fixture.h"

namespace character_test {
namespace {

using CharacterCarry = CharacterFixture;

// Drives figures with simulated pointer input and checks the scene afterwards. The carry tests
// grab a figure with dragTo, continue with moveTo and let go with release, then look at its pose,
// its body and the holders, which reopen depending on who still sits in them. The panel tests
// press the buttons bound to the first figure and follow its count, the animator histories and the
// click sound. Table tests call build again for a row, so references to scene objects must be
// taken after that call.
TEST_F(CharacterCarry, FirstDragEventPutsTheCarryStateOnTheFigure) {
    SceneObject& f = fig();
    f.setLocalRotation(35);
    f.setLocalScale(0.3f);
    body(f).setBodyType(engine::BodyType::Kinematic);
    body(f).setConstraints(engine::Constraints::FreezeAll);
    // Created after the figure in the same layer, the sibling is the last child until the drag.
    // Without it the check on children().back() would hold even if the drag left the order alone.
    SceneObject& sibling = eng->createObject("other figure", layer);
    (void)sibling;

    // Grabbed off-centre (the figure stands at -6, -5): the origin still jumps under the pointer.
    eng->pointerDown(screenOf(-5.97f, -4.95f));
    // The grab was 0.03 right of and 0.05 above the figure's origin. A drag that kept this offset
    // would end at (2.47, -1.3).
    moveTo(2.5f, -1.25f);

    expectNear(f.worldPosition(), {2.5f, -1.25f, 0});
    EXPECT_FALSE(boxOn(f));
    EXPECT_EQ(body(f).gravityScale(), 0);
    EXPECT_EQ(f.parent(), layer);
    EXPECT_EQ(f.localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(f.localRotation(), 0);
    EXPECT_EQ(body(f).bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(layer->children().back().get(), &f);
    EXPECT_EQ(body(f).constraints(), engine::Constraints::FreezeRotation);
}

// Each axis is clamped on its own, x to -9..9 and y to -4..1.5. A pointer at (12, 3) gives (9,
// 1.5), while (0, 4) keeps its x and gives (0, 1.5). The last three rows lie on the bounds or
// inside them and must come back unchanged.
TEST_F(CharacterCarry, PointerBeyondTheWorldBoxHoldsTheFigureOnItsEdge) {
    struct Case {
        float px, py;  // pointer, world units
        float x, y;    // expected figure position
    };
    const Case cases[] = {
        {12, 3, 9, 1.5f}, {-12, -5, -9, -4},  {0, 4, 0, 1.5f},      {9.5f, -4.5f, 9, -4},
        {-9, -4, -9, -4}, {9, 1.5f, 9, 1.5f}, {-3, 0.5f, -3, 0.5f},
    };
    for (const Case& c : cases) {
        build();
        dragTo(fig(), c.px, c.py);
        Vec3 p = fig().worldPosition();
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.px << "," << c.py;
        EXPECT_NEAR(p.y, c.y, 1e-4f) << c.px << "," << c.py;
    }
    // Exactly on a bound stays on it, bit for bit.
    build();
    dragTo(fig(), -20, 5);
    EXPECT_EQ(fig().worldPosition().x, -9.0f);
    EXPECT_EQ(fig().worldPosition().y, 1.5f);
    moveTo(20, -20);
    EXPECT_EQ(fig().worldPosition().x, 9.0f);
    EXPECT_EQ(fig().worldPosition().y, -4.0f);
}

// The drag had switched the box off and set the gravity scale to 0, and the release undoes just
// these two. The other values stay as the first drag event left them.
TEST_F(CharacterCarry, ReleaseTurnsColliderAndGravityBackOnAndKeepsThePose) {
    dragTo(fig(), 1, 0);
    release();
    EXPECT_TRUE(boxOn(fig()));
    EXPECT_EQ(body(fig()).gravityScale(), 1);
    EXPECT_EQ(fig().parent(), layer);
    EXPECT_EQ(fig().localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(fig().localRotation(), 0);
    EXPECT_EQ(body(fig()).bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(body(fig()).constraints(), engine::Constraints::FreezeRotation);
}

TEST_F(CharacterCarry, ReleasedFigureFallsOntoAColliderBelow) {
    eng->physics().setGravity({0, -9.81f});
    SceneObject& ground = eng->createObject("ground", world);
    ground.setLocalPosition({0, -300, 0});
    // Under the world's 0.01 scale the box is 4 by 0.2 world units around y = -3, hence a top at
    // -2.9. The figure's half height is 120 * 0.8 * 0.01 / 2 = 0.48.
    ground.addComponent<BoxCollider>().size = {400, 20};
    dragTo(fig(), 0, 1);
    release();
    eng->run(2);
    // Resting on top: ground top at -2.9, half the figure's height 0.48.
    EXPECT_NEAR(fig().worldPosition().y, -2.42f, 0.05f);
}

TEST_F(CharacterCarry, DraggingOutOfASeatReopensItAndLeavesOccupiedSeatsClosed) {
    SceneObject& other = addFigure("c2");
    // Seats start open, so they are closed by hand; otherwise a drag that reopened nothing would
    // pass for the empty ones.
    for (SceneObject* s : seats) s->getComponent<BoxCollider>()->setEnabled(false);
    fig().setParent(seats[3]);
    other.setParent(seats[5]);

    dragTo(fig(), 0, 0);

    // Seat 3 counts as empty within the same drag that lifts the figure out, and seats that held
    // nobody reopen too. Seat 5 still holds c2.
    for (std::size_t k = 0; k < seats.size(); ++k) EXPECT_EQ(boxOn(*seats[k]), k != 5) << "seat " << k;
}

TEST_F(CharacterCarry, HoldersReopenWithTheirExtrasOnlyWhenEmpty) {
    struct Case {
        const char* holder;
        const char* picture;  // hidden when the holder reopens
    };
    for (const Case& c : {Case{"studio", "photo"}, Case{"dreamchair", "dream"}, Case{"liftch", nullptr}}) {
        for (bool occupied : {false, true}) {
            build();
            SceneObject& sitter = addFigure("c2");
            at(c.holder).getComponent<BoxCollider>()->setEnabled(false);
            if (c.picture) at(c.picture).show();
            if (occupied) sitter.setParent(&at(c.holder));

            dragTo(fig(), 0, 0);

            EXPECT_EQ(boxOn(at(c.holder)), !occupied) << c.holder;
            if (c.picture) { EXPECT_EQ(at(c.picture).activeSelf(), occupied) << c.picture; }
        }
    }
}

// dragTo delivers one drag event and each moveTo another, so three events give three entries. The
// second and third find the box already open and still play the state again.
TEST_F(CharacterCarry, EmptySmallJumperRestartsItsEmptyStateAtEveryDragEvent) {
    at("jumperch1").getComponent<BoxCollider>()->setEnabled(false);
    dragTo(fig(), 0, 0);
    moveTo(1, 0);
    moveTo(2, 0);
    EXPECT_TRUE(boxOn(at("jumperch1")));
    EXPECT_EQ(animator("jumper1").history(),
              (std::vector<std::string>{"small jumper2", "small jumper2", "small jumper2"}));

    build();
    addFigure("c2").setParent(&at("jumperch1"));
    at("jumperch1").getComponent<BoxCollider>()->setEnabled(false);
    dragTo(fig(), 0, 0);
    EXPECT_FALSE(boxOn(at("jumperch1")));
    EXPECT_TRUE(animator("jumper1").history().empty());
}

// The beam after a drag event, by what the two seesaw sides hold (the dragged figure holds no side).
TEST_F(CharacterCarry, SeesawBeamFollowsWhatTheSidesHold) {
    struct Case {
        bool side1, side2;
        float beam;
        bool animatorOn;
        bool side1Open, side2Open;
    };
    // Side 1 alone tilts the beam to 20 and side 2 alone to -20; with both empty it is levelled at
    // 0. These three cases switch the animator off.
    const Case cases[] = {
        {false, false, 0, false, true, true},
        {false, true, -20, false, true, false},
        {true, false, 20, false, false, true},
        {true, true, 7, true, false, false},  // untouched
    };
    for (const Case& c : cases) {
        build();
        SceneObject& a = addFigure("c2");
        SceneObject& b = addFigure("c3");
        if (c.side1) a.setParent(&at("side1"));
        if (c.side2) b.setParent(&at("side2"));
        at("side1").getComponent<BoxCollider>()->setEnabled(false);
        at("side2").getComponent<BoxCollider>()->setEnabled(false);
        // 7 matches none of the angles the drag sets, so finding it afterwards proves that the
        // beam was left alone.
        at("UpAndDown").setLocalRotation(7);

        dragTo(fig(), 0, 0);

        SCOPED_TRACE(testing::Message() << "side1 " << c.side1 << ", side2 " << c.side2);
        EXPECT_EQ(at("UpAndDown").localRotation(), c.beam);
        EXPECT_EQ(animator("UpAndDown").enabled(), c.animatorOn);
        EXPECT_EQ(boxOn(at("side1")), c.side1Open);
        EXPECT_EQ(boxOn(at("side2")), c.side2Open);
    }
}

// The dragged figure must have left side 2 before the sides are examined. Were it still counted,
// both sides would look held and the beam would stay untouched with side 2 closed.
TEST_F(CharacterCarry, LiftingTheFigureOnSide2LeavesTheBeamAtPlus20) {
    SceneObject& onSide1 = addFigure("c2");
    onSide1.setParent(&at("side1"));
    fig().setParent(&at("side2"));
    at("side2").getComponent<BoxCollider>()->setEnabled(false);

    dragTo(fig(), 0, 0);

    EXPECT_EQ(at("UpAndDown").localRotation(), 20);
    EXPECT_FALSE(animator("UpAndDown").enabled());
    EXPECT_TRUE(boxOn(at("side2")));
}

using CharacterPanel = CharacterFixture;

// A click raises the count before it picks the steps: 1 opens the panel, 2 closes it and sets the
// count back to 0.
TEST_F(CharacterPanel, ButtonOpensThenClosesAndBackClosesAgain) {
    press(*button);
    EXPECT_EQ(ch().count, 1);
    EXPECT_TRUE(at("objec").activeSelf());
    EXPECT_TRUE(at("back").activeSelf());
    EXPECT_EQ(animator("grid").lastState(), "grid1");
    EXPECT_EQ(animator("bg").lastState(), "bg1");

    press(*button);
    EXPECT_EQ(ch().count, 0);
    EXPECT_FALSE(at("objec").activeSelf());
    EXPECT_FALSE(at("back").activeSelf());
    EXPECT_EQ(animator("grid").lastState(), "grid2");
    EXPECT_EQ(animator("bg").lastState(), "bg2");
    EXPECT_EQ(clickSound->playCount(), 2);

    press(*button);
    press(*backButton);
    EXPECT_EQ(ch().count, 0);
    EXPECT_FALSE(at("objec").activeSelf());
    EXPECT_EQ(clickSound->playCount(), 3);  // "back" plays nothing

    // "back" on a closed panel runs the closing steps once more.
    eng->setSelected(backButton);
    // Closing has hidden the back button, so the handler is called directly, with that button set
    // as the selected object, instead of through press.
    eng->guarded(&ch(), "click", [&] { ch().OnbtnClick(); });
    EXPECT_EQ(animator("grid").history(), (std::vector<std::string>{"grid1", "grid2", "grid1", "grid2", "grid2"}));
    EXPECT_EQ(ch().count, 0);
}

TEST_F(CharacterPanel, DragOfAnyFigureClosesTheShownPanel) {
    press(*button);
    dragTo(fig(), 0, 0);
    EXPECT_FALSE(at("objec").activeSelf());
    EXPECT_FALSE(at("back").activeSelf());
    EXPECT_EQ(animator("grid").lastState(), "grid2");
    EXPECT_EQ(animator("bg").lastState(), "bg2");
    EXPECT_EQ(ch().count, 0);
    // A closed panel is left alone by later drag events.
    moveTo(1, 0);
    EXPECT_EQ(animator("grid").history().size(), 2u);
}

// The counter belongs to the figure the button is bound to; another figure's drag resets its own.
TEST_F(CharacterPanel, CounterStaysWithTheBoundFigure) {
    SceneObject& other = addFigure("c2");
    press(*button);
    ch(1).count = 5;
    dragTo(other, 0, 0);
    release();
    EXPECT_FALSE(at("objec").activeSelf());
    EXPECT_EQ(ch(1).count, 0);
    EXPECT_EQ(ch(0).count, 1);

    // The next click counts 2 and closes a panel that is already closed.
    press(*button);
    EXPECT_EQ(ch(0).count, 0);
    EXPECT_FALSE(at("objec").activeSelf());
    EXPECT_EQ(animator("grid").history(), (std::vector<std::string>{"grid1", "grid2", "grid2"}));
    // The click before this one was spent on closing a closed panel, so this one counts 1 and
    // opens.
    press(*button);
    EXPECT_TRUE(at("objec").activeSelf());
}

// Counts 1 and 2 have steps, so the presets are chosen to land elsewhere: 4 goes to 5, -3 to -2,
// and INT_MAX is expected to wrap to INT_MIN. The result is kept, not reset, and the click sound
// still plays.
TEST_F(CharacterPanel, CounterPresetOutsideTheStepsRunsNoStep) {
    struct Case {
        int preset, after;
    };
    for (const Case& c : {Case{4, 5}, Case{-3, -2}, Case{INT_MAX, INT_MIN}}) {
        build();
        ch().count = c.preset;
        press(*button);
        EXPECT_EQ(ch().count, c.after);
        EXPECT_FALSE(at("objec").activeSelf());
        EXPECT_TRUE(animator("grid").history().empty());
        EXPECT_EQ(clickSound->playCount(), 1);
    }
}

}  // namespace
}  // namespace character_test
