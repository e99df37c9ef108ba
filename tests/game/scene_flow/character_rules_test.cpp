// The contact rule table of the first figure kind: snaps, guards, rides, pass-through and "Layer".
#include "character_fixture.h"

namespace character_test {
namespace {

using CharacterSnap = CharacterFixture;

// Checks which rule a contact fires, chosen by the touched object's name or tag, and what it does
// to the figure and the scene. Tests fire most rules through touch, which calls the handler
// directly, while the pass-through test lets the physics make the contact. Snap rules move the
// figure under a holder and close that holder, ride rules hide it until a timed call brings it
// back, and guard tests cover contacts that must do nothing or stop halfway. State is often preset
// by hand to a value the rule would change, so that doing nothing cannot pass for success.
struct SnapRow {
    std::string touched;
    std::string holder;  // a slot name, or "" for seats[seat]
    int seat;
    Vec3 position;
    float scale;
    bool kinematic;  // seat rules hold the figure with a kinematic body and keep its collider on
};

std::vector<SnapRow> snapRows() {
    std::vector<SnapRow> rows = {
        {"1st portion", "liftch", -1, {0, 0, 0}, 0.7f, false},
        {"down", "liftch", -1, {0, 0, 0}, 0.7f, false},
        {"side1", "side1", -1, {0, 0, 0}, 0.7f, false},
        {"side2", "side2", -1, {0, 0, 0}, 0.7f, false},
        {"jump1", "jumperch1", -1, {0, 0, 0}, 0.7f, false},
        {"Studio", "studio", -1, {0, 0, 0}, 0.7f, false},
        {"character", "", 0, {19.29999f, 6.600021f, 0}, 0.5684633f, true},
        {"character1", "", 1, {16, 0, 0}, 0.577272f, true},
        {"dream chair", "dreamchair", -1, {0, 0, 0}, 0.7f, false},
    };
    // Names count from 1 and the seat list from 0, so "chair1" expects seats[0] and "chair17"
    // seats[16]. The fixture's default of 17 seats is just enough for this.
    for (int k = 1; k <= 17; ++k) rows.push_back({"chair" + std::to_string(k), "", k - 1, {0, 0, 0}, 0.577272f, true});
    return rows;
}

TEST_F(CharacterSnap, EachHolderRuleSnapsTheFigureWithItsPoseAndClosesTheHolder) {
    for (const SnapRow& r : snapRows()) {
        build();
        SCOPED_TRACE(r.touched);
        // Looked up after build, which creates new holders for each row; a pointer taken from the
        // previous row would refer to the old scene.
        SceneObject& holder = r.holder.empty() ? *seats[static_cast<std::size_t>(r.seat)] : at(r.holder);
        // A drag and release first leaves the figure dynamic with its box on. The kinematic body
        // of the seat rules and the switched-off box of the others are then the work of the snap.
        dragTo(fig(), 0, 0);
        release();

        touch(fig(), r.touched);

        EXPECT_EQ(fig().parent(), &holder);
        EXPECT_EQ(fig().localPosition(), r.position);
        EXPECT_EQ(fig().localScale(), (Vec3{r.scale, r.scale, r.scale}));
        EXPECT_EQ(body(fig()).constraints(), engine::Constraints::FreezeAll);
        EXPECT_EQ(body(fig()).bodyType(), r.kinematic ? engine::BodyType::Kinematic : engine::BodyType::Dynamic);
        EXPECT_EQ(boxOn(fig()), r.kinematic);
        EXPECT_FALSE(boxOn(holder));
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

TEST_F(CharacterSnap, SeesawSnapResetsTheFigureRotation) {
    for (const char* side : {"side1", "side2"}) {
        build();
        fig().setLocalRotation(30);
        touch(fig(), side);
        EXPECT_EQ(fig().localRotation(), 0) << side;
    }
}

TEST_F(CharacterSnap, HolderExtrasRunWhenTheHolderTakesItsFirstFigure) {
    // The small jumper, the studio and the dream chair each have an extra of their own, so each
    // gets a fresh scene and a first figure.
    touch(fig(), "jump1");
    EXPECT_EQ(animator("jumper1").lastState(), "small jumper1");

    build();
    touch(fig(), "Studio");
    EXPECT_TRUE(at("photo").activeSelf());

    build();
    touch(fig(), "dream chair");
    EXPECT_TRUE(at("dream").activeSelf());
    EXPECT_EQ(at("eyesight").localPosition(), (Vec3{3, 65, 0}));
}

// A holder that already holds a figure takes a second one but neither closes again nor repeats its extras.
TEST_F(CharacterSnap, SecondFigureInAHolderSkipsTheGuard) {
    struct Case {
        const char* touched;
        const char* holder;
        const char* picture;
    };
    for (const Case& c : {Case{"Studio", "studio", "photo"}, Case{"dream chair", "dreamchair", "dream"},
                          Case{"jump1", "jumperch1", nullptr}}) {
        build();
        SceneObject& second = addFigure("c2");
        touch(fig(), c.touched);
        // The first snap closed the box and showed the picture. Both are undone by hand, so that a
        // second run of the guarded steps would show up as a closed box or a visible picture.
        at(c.holder).getComponent<BoxCollider>()->setEnabled(true);
        if (c.picture) at(c.picture).hide();
        // Taken after the first snap, whose own state is already in the history; the second
        // contact must add nothing to it.
        std::size_t jumperStates = animator("jumper1").history().size();

        touch(second, c.touched);

        SCOPED_TRACE(c.touched);
        EXPECT_EQ(second.parent(), &at(c.holder));
        EXPECT_EQ(at(c.holder).childCount(), 2u);
        EXPECT_TRUE(boxOn(at(c.holder)));
        if (c.picture) { EXPECT_FALSE(at(c.picture).activeSelf()); }
        EXPECT_EQ(animator("jumper1").history().size(), jumperStates);
    }
}

TEST_F(CharacterSnap, SeatsShareHoldersAcrossNames) {
    // "character" and "chair1" lead to seats[0]; "Chair2", "character1" and "chair2" to seats[1].
    SceneObject& b = addFigure("c2");
    touch(fig(), "character");
    touch(b, "chair1");
    EXPECT_EQ(seats[0]->childCount(), 2u);
    // The offset goes with the touched name, not with the seat: "character" places its figure at
    // about (19.3, 6.6) in this same seat, while "chair1" uses zero.
    EXPECT_EQ(b.localPosition(), (Vec3{0, 0, 0}));

    build();
    SceneObject& second = addFigure("c2");
    SceneObject& third = addFigure("c3");
    touch(fig(), "Chair2");
    touch(second, "character1");
    touch(third, "chair2");
    // A seat sets no limit on its figures. The rule also runs when the seat is already closed, as
    // touch does not depend on the collider.
    EXPECT_EQ(seats[1]->childCount(), 3u);
}

TEST_F(CharacterSnap, ChairOrBedPieceTakesThePoseOfTheLookShown) {
    struct Case {
        bool chair, bed;
        Vec3 position;
        float rotation, scale;
    };
    const Case cases[] = {
        {true, false, {0, 0, 0}, 12, 0.7f},
        {false, true, {70, 21, 0}, -80, 0.626536f},
        {true, true, {70, 21, 0}, -80, 0.626536f},  // the bed steps come last and win
    };
    for (const Case& c : cases) {
        build();
        // The fixture starts with the bed shown and the chair hidden, so a row has to set both
        // looks.
        at("CHAIR").setActive(c.chair);
        at("BED").setActive(c.bed);
        // 12 survives in the chair row because the chair steps leave the rotation alone, while the
        // bed steps set it to -80.
        fig().setLocalRotation(12);
        touch(fig(), "Chair2");
        SCOPED_TRACE(testing::Message() << "chair " << c.chair << ", bed " << c.bed);
        EXPECT_EQ(fig().parent(), seats[1]);
        EXPECT_EQ(fig().localPosition(), c.position);
        EXPECT_NEAR(fig().localRotation(), c.rotation, 1e-4f);
        EXPECT_EQ(fig().localScale().x, c.scale);
        EXPECT_EQ(body(fig()).constraints(), engine::Constraints::FreezeAll);
        // Unlike the numbered chairs, which keep the figure's collider on, this rule switches it
        // off, although "chair2" leads to the same seat.
        EXPECT_FALSE(boxOn(fig()));
        EXPECT_FALSE(boxOn(*seats[1]));
    }

    // Neither look shown: the figure keeps its world pose under the piece.
    build();
    at("CHAIR").hide();
    at("BED").hide();
    Vec3 before = fig().worldPosition();
    touch(fig(), "Chair2");
    EXPECT_EQ(fig().parent(), seats[1]);
    expectNear(fig().worldPosition(), before);
    // 0.8 of the figure times 0.01 of the world, the scale it had before the contact.
    EXPECT_NEAR(fig().worldScale().x, 0.008f, 1e-6f);
}

// Looks hidden through a parent count as hidden.
TEST_F(CharacterSnap, ChairOrBedLooksAreTestedInHierarchy) {
    SceneObject& piece = eng->createObject("piece");
    // The bed itself stays switched on and is hidden just through its parent. A test of its own
    // flag alone would pick the bed pose at (70, 21) instead of the chair pose at zero.
    at("BED").setParent(&piece);
    piece.hide();
    at("CHAIR").show();
    touch(fig(), "Chair2");
    EXPECT_EQ(fig().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(fig().localScale().x, 0.7f);
}

TEST_F(CharacterSnap, FirstFigureOnTheSeesawTiltsTheBeamAndTheSecondRocksIt) {
    struct Case {
        const char* first;
        const char* second;
        float tilt, after;
    };
    // The beam goes to the side touched last, 20 for side1 and -20 for side2. The first figure
    // leaves the animator off; it starts once both sides are held, after the second figure has set
    // its own tilt.
    for (const Case& c : {Case{"side1", "side2", 20, -20}, Case{"side2", "side1", -20, 20}}) {
        build();
        animator("UpAndDown").setEnabled(false);
        SceneObject& b = addFigure("c2");
        touch(fig(), c.first);
        EXPECT_EQ(at("UpAndDown").localRotation(), c.tilt) << c.first;
        EXPECT_FALSE(animator("UpAndDown").enabled());
        touch(b, c.second);
        EXPECT_EQ(at("UpAndDown").localRotation(), c.after) << c.second;
        EXPECT_TRUE(animator("UpAndDown").enabled());
    }
}

TEST_F(CharacterSnap, TwoFiguresOnOneSideNeitherTiltNorRock) {
    animator("UpAndDown").setEnabled(false);
    SceneObject& b = addFigure("c2");
    touch(fig(), "side1");
    // The first figure tilted the beam to 20. Moving it to 3 makes a repeated tilt visible, since
    // setting 20 again would otherwise change nothing.
    at("UpAndDown").setLocalRotation(3);
    touch(b, "side1");
    EXPECT_EQ(at("UpAndDown").localRotation(), 3);
    EXPECT_FALSE(animator("UpAndDown").enabled());
}

using CharacterGuard = CharacterFixture;

TEST_F(CharacterGuard, NamesThatDifferInCaseOrSpellingFireNothing) {
    const char* names[] = {"studio", "Studio ",     "1st Portion", "Down",       "chair0",     "chair18",
                           "Chair7", "chair 7",     "Character",   "character2", "Side1",      "jump 1",
                           "Jump",   "dream Chair", "Slide",       "slide4",     "Trampoline", "CHAIR2"};
    for (const char* n : names) {
        build();
        Vec3 before = fig().worldPosition();
        touch(fig(), n);
        SCOPED_TRACE(n);
        EXPECT_EQ(fig().parent(), layer);
        expectNear(fig().worldPosition(), before, 0);
        EXPECT_TRUE(fig().activeSelf());
        EXPECT_TRUE(boxOn(fig()));
        EXPECT_EQ(eng->pendingTimedCalls(), 0u);
        EXPECT_FALSE(game::StaticVariable::characterName.get().has_value());
        EXPECT_EQ(errors(), 0u);
    }
    for (const char* tag : {"player", "Col", "layer", "Item"}) {
        build();
        SceneObject& o = touch(fig(), "thing", tag);
        EXPECT_EQ(fig().parent(), layer) << tag;
        (void)o;
    }
}

// The rules also depend on the figure's own tag, which must be exactly "Player". The names cover
// seats, holders, the lift, rides and the flight, and the last part covers the "Layer" tag.
TEST_F(CharacterGuard, OwnObjectNotTaggedPlayerFiresNoRule) {
    for (const char* n : {"chair7", "Studio", "1st portion", "slide", "trampoline", "jump"}) {
        build();
        fig().setTag("player");
        touch(fig(), n);
        SCOPED_TRACE(n);
        EXPECT_EQ(fig().parent(), layer);
        EXPECT_TRUE(fig().activeSelf());
        EXPECT_EQ(eng->pendingTimedCalls(), 0u);
    }
    build();
    fig().setTag("Untagged");
    SceneObject& deck = touch(fig(), "deck", "Layer");
    EXPECT_NE(fig().parent(), &deck);
}

// The studio rule parents the figure and closes the holder before it reaches for the photo. The
// fault ends that handler without rolling anything back, and the log line names the empty slot.
TEST_F(CharacterGuard, EmptySlotEndsTheRuleWithOneLoggedFault) {
    setSlot(ch(), "photo", engine::ObjectPtr());
    touch(fig(), "Studio");
    EXPECT_EQ(errors(), 1u);
    EXPECT_NE(lastLine().find("photo"), std::string::npos) << lastLine();
    // Steps before the fault stay done.
    EXPECT_EQ(fig().parent(), &at("studio"));
    EXPECT_FALSE(boxOn(at("studio")));

    // The next event is handled normally.
    touch(fig(), "chair3");
    EXPECT_EQ(fig().parent(), seats[2]);
    EXPECT_EQ(errors(), 1u);
}

TEST_F(CharacterGuard, ShortSeatListFaultsOnlyForTheMissingSeats) {
    build(5);
    touch(fig(), "chair9");
    EXPECT_EQ(errors(), 1u);
    EXPECT_NE(lastLine().find("seats"), std::string::npos) << lastLine();
    // The missing seat is noticed before the figure is moved, so a fault here leaves it in the
    // layer instead of halfway through a snap.
    EXPECT_EQ(fig().parent(), layer);

    touch(fig(), "chair3");
    EXPECT_EQ(fig().parent(), seats[2]);
    EXPECT_EQ(errors(), 1u);

    // The drag's re-opening stops at the missing seat; the carry before it stays done.
    dragTo(fig(), 1, 0);
    // The count is cumulative: one fault from "chair9" and one from this single drag event. With 5
    // seats the reopening reaches seats[0] to seats[4], so seats[2], closed by the snap above, is
    // open again before the fault.
    EXPECT_EQ(errors(), 2u);
    expectNear(fig().worldPosition(), {1, 0, 0});
    EXPECT_TRUE(boxOn(*seats[2]));
}

using CharacterRide = CharacterFixture;

// The state expected at one moment, in seconds after the contact. A row lists its checks in rising
// time, because the test runs the engine forward by the difference between them.
struct RideCheck {
    double at;
    bool figureShown;
    std::vector<std::pair<const char*, bool>> shown;  // slot, shown
};
struct RideRow {
    const char* touched;
    Vec3 position;  // the figure's local position while hidden
    std::vector<RideCheck> checks;
};

TEST_F(CharacterRide, EachRideHidesTheFigureWhileItsDoublePlays) {
    const RideRow rows[] = {
        // "slide1" fires both ride sets: the figure is back at 2 s while `slide1` stays until 4 s.
        {"slide1",
         {-17, -240, 0},
         {{0, false, {{"slide1", true}, {"slidech1", true}}},
          {1.95, false, {{"slide1", true}, {"slidech1", true}}},
          {2.05, true, {{"slide1", true}, {"slidech1", false}}},
          {3.95, true, {{"slide1", true}}},
          {4.05, true, {{"slide1", false}}}}},
        {"slide",
         {0, 0, 0},
         {{0, false, {{"slide2", true}, {"slidech1", true}}},
          {1.45, false, {{"slidech1", true}}},
          {1.55, true, {{"slide2", true}, {"slidech1", false}}},
          {3.95, true, {{"slide2", true}}},
          {4.05, true, {{"slide2", false}}}}},
        {"slide2",
         {-588, -240, 0},
         {{0, false, {{"slidech2", true}}}, {1.95, false, {{"slidech2", true}}}, {2.05, true, {{"slidech2", false}}}}},
        {"slide3",
         {-17, -240, 0},
         {{0, false, {{"slidech3", true}}}, {1.95, false, {{"slidech3", true}}}, {2.05, true, {{"slidech3", false}}}}},
        {"trampoline",
         {0, 0, 0},
         {{0, false, {{"jumpcharacter", true}}},
          {8.95, false, {{"jumpcharacter", true}}},
          {9.05, true, {{"jumpcharacter", false}}}}},
    };
    for (const RideRow& r : rows) {
        build();
        SCOPED_TRACE(r.touched);
        touch(fig(), r.touched);
        EXPECT_EQ(fig().localPosition(), r.position);
        EXPECT_EQ(fig().parent(), layer);
        double now = 0;
        for (const RideCheck& c : r.checks) {
            // The clock moves by the gap to the previous check, for example 2.05 - 1.95 = 0.1 s,
            // which steps over the end of a 2 s ride. The first check, at 0, sees the scene right
            // after the contact.
            eng->run(c.at - now);
            now = c.at;
            SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
            EXPECT_EQ(fig().activeSelf(), c.figureShown);
            // Slots a check does not list are left untested at that moment.
            for (const auto& [name, shown] : c.shown) EXPECT_EQ(at(name).activeSelf(), shown) << name;
        }
        // Back in view the figure is still free.
        EXPECT_TRUE(boxOn(fig()));
        EXPECT_EQ(body(fig()).gravityScale(), 1);
    }
}

TEST_F(CharacterRide, TrampolineClosesForTheRideAndReopensAfterIt) {
    touch(fig(), "trampoline");
    EXPECT_FALSE(boxOn(at("jump")));
    EXPECT_EQ(animator("jump").lastState(), "jump");
    eng->run(8.95);
    EXPECT_FALSE(boxOn(at("jump")));
    eng->run(0.1);
    EXPECT_TRUE(boxOn(at("jump")));
}

TEST_F(CharacterRide, TimedCallRunsEvenWhenTheFigureIsSwitchedOff) {
    touch(fig(), "slide2");
    // Switching the component off does not cancel its timed call. If it did, the figure would stay
    // hidden for good, since that call is what brings it back.
    ch().setEnabled(false);
    eng->run(2.05);
    EXPECT_TRUE(fig().activeSelf());
    EXPECT_FALSE(at("slidech2").activeSelf());
}

using CharacterPassThrough = CharacterFixture;

// A real fall onto a box with the tag: the first contact makes the physics ignore the pair.
TEST_F(CharacterPassThrough, FigureFallsThroughObjectsOfItsPassThroughTags) {
    struct Case {
        const char* tag;
        bool through;
    };
    for (const Case& c : {Case{"Player", true}, Case{"col", true}, Case{"item", true}, Case{"Finish", true},
                          Case{"eat", true}, Case{"Untagged", false}, Case{"Col", false}}) {
        build();
        eng->physics().setGravity({0, -9.81f});
        SceneObject& box = eng->createObject("box", world);
        box.setTag(c.tag);
        box.addComponent<BoxCollider>().size = {300, 20};
        dragTo(fig(), 0, 1);
        release();
        eng->run(1.5);
        SCOPED_TRACE(c.tag);
        // The box top is at y = 0.1 and the figure's half height is 0.48, so a figure that lands
        // rests near 0.58. One that passes through falls about 11 units in 1.5 s, so -1 separates
        // the two clearly.
        EXPECT_EQ(fig().worldPosition().y < -1, c.through) << fig().worldPosition().y;
        EXPECT_EQ(fig().parent(), layer);
    }
}

TEST_F(CharacterPassThrough, LayerTagAdoptsTheFigureWhichThenFollowsIt) {
    SceneObject& deck = touch(fig(), "deck", "Layer");
    Vec3 before = fig().worldPosition();
    EXPECT_EQ(fig().parent(), &deck);
    // The deck stands at (40, 40), far from the figure, so an unchanged world position shows that
    // adoption keeps the pose instead of snapping to the new parent.
    expectNear(fig().worldPosition(), before);
    EXPECT_TRUE(boxOn(fig()));
    EXPECT_EQ(body(fig()).bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(body(fig()).gravityScale(), 1);

    // The deck has no parent and so moves in world units; a figure that was merely placed there
    // and not parented would stay behind.
    deck.setLocalPosition(deck.localPosition() + Vec3{2, 0, 0});
    expectNear(fig().worldPosition(), before + Vec3{2, 0, 0});
}

}  // namespace
}  // namespace character_test
