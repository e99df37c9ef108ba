/*
 * Checks the rules of game::DinoScene on a board built in code: lock pieces, the round piece,
 * picture pieces, the board item and the hammer. Each piece() is wired to the same home, carried
 * parent, three locks and layer, so what one piece changes is seen by the others in that world.
 * Most tests deliver a contact or drag by hand and read the objects back at once; the hammer test
 * runs scene time for its delayed steps, and the last two let physics make the contacts. Tables
 * call rebuild() per row so that no state carries over.
 */
#include "game/activities/dino_scene.h"

#include "tests/game/activities/board_fixture.h"

namespace activities_test {
namespace {

using engine::BodyType;
using engine::Constraints::FreezeAll;
using engine::Constraints::FreezeRotation;

// The board's objects and the pieces that work on them, all wired to the same board.
class DinoBoard : public BoardFixture {
protected:
    SceneObject* home = nullptr;
    SceneObject* carried = nullptr;
    SceneObject* locks = nullptr;  // parent of the three lock objects
    SceneObject* lock[3] = {};
    SceneObject* layer = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        build();
    }
    void build() {
        home = &root("pieces");
        carried = &root("carried piece");
        locks = &root("locks");
        for (int k = 0; k < 3; ++k) lock[k] = &root("lock object " + std::to_string(k + 1), locks);
        // The locks' own flags are switched off while their parent stays shown, so a test can
        // change either level by itself.
        for (auto* l : lock) l->hide();
        layer = &root("board layer");
    }
    // Used by the table tests between rows. The pointers are simply assigned again, but a piece
    // made before this call belongs to the old world.
    void rebuild() {
        fresh();
        build();
    }

    // A piece starts under `home` with its collider on. The component's fields are set directly,
    // without slot names, so a test may still replace one afterwards, as the falling lock piece
    // does with `layer`.
    game::DinoScene& piece(const std::string& name, const std::string& tag = "Untagged") {
        SceneObject& o = root(name, home);
        o.setTag(tag);
        o.addComponent<BoxCollider>();
        RigidBody& body = o.addComponent<RigidBody>();
        auto& d = o.addComponent<game::DinoScene>();
        d.parent = refOf(*home);
        d.parent1 = refOf(*carried);
        d.lock1 = refOf(*lock[0]);
        d.lock2 = refOf(*lock[1]);
        d.lock3 = refOf(*lock[2]);
        d.layer = refOf(*layer);
        d.rb = refOf(body);
        return d;
    }
    static RigidBody& body(game::DinoScene& d) { return *d.object().getComponent<RigidBody>(); }
    // Reads the lock's own flag, which does not depend on its parent. This is why a lock can count
    // as shown here even in the row where the parent is hidden.
    bool shown(int k) const { return lock[k]->activeSelf(); }
};

// The layer starts shown, so "opens" means that it ends hidden. In the first row locks 1 and 3 are
// on, "lock2" adds the missing one, and the layer goes.
TEST_F(DinoBoard, LockPiecesShowTheirLockAndTheLastOneOpensTheLayer) {
    struct Case {
        const char* piece;
        bool before[3];  // locks shown before the contact
        bool lockParentShown;
        bool layerAfter;
    };
    const Case cases[] = {
        {"lock2", {true, false, true}, true, false},   // the third lock opens the layer at once
        {"lock1", {false, false, false}, true, true},  // lock3 still hidden: the layer stays
        {"lock3", {true, true, false}, false, true},   // no lock counts while their parent is hidden
        {"lock1", {true, true, true}, true, false},    // already all shown: the test runs again
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.piece);
        rebuild();
        for (int i = 0; i < 3; ++i) lock[i]->setActive(k.before[i]);
        locks->setActive(k.lockParentShown);
        auto& d = piece(k.piece);

        touch(d, "layer");

        EXPECT_FALSE(d.object().activeSelf());
        // The fifth character is the lock's digit: for "lock2", '2' - '1' gives index 1.
        const int own = k.piece[4] - '1';
        EXPECT_TRUE(shown(own));
        EXPECT_EQ(layer->activeSelf(), k.layerAfter);
        EXPECT_EQ(errors(), 0u);
    }
}

TEST_F(DinoBoard, LockPiecesNeedTheExactNames) {
    auto& d = piece("lock1");
    // The right piece meets four wrong names first; then a piece with a wrong capital meets the
    // right name. Both sides of the match must be exact.
    for (const char* other : {"Layer", "layer1", "stand", "lock1"}) touch(d, other);
    auto& e = piece("Lock1");
    touch(e, "layer");
    EXPECT_TRUE(d.object().activeSelf());
    EXPECT_TRUE(e.object().activeSelf());
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(shown(k));
}

TEST_F(DinoBoard, RoundSitsInRound1WithTwoLocksAndCarryingItHidesThem) {
    auto& d = piece("round", "Player");
    SceneObject& round1 = root("round1");
    round1.setLocalPosition({2, 1, 0});
    // Placed 0.3 and 0.4 units off centre, so the zero local position checked below proves that
    // the contact snaps it into place.
    d.object().setLocalPosition({2.3f, 1.4f, 0});
    // With the third lock already on, the contact completes the set. A lock test in this rule
    // would hide the layer, and the check below would catch it.
    lock[2]->show();

    touch(d, round1);

    EXPECT_EQ(d.object().parent(), &round1);
    EXPECT_EQ(d.object().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(body(d).gravityScale(), 0);
    EXPECT_EQ(body(d).bodyType(), BodyType::Kinematic);
    EXPECT_EQ(body(d).constraints(), FreezeAll);
    EXPECT_TRUE(shown(0) && shown(1));
    EXPECT_TRUE(layer->activeSelf());  // all three locks shown, but the round rule makes no lock test

    // Taken out again: both locks go at the first drag event; the layer keeps what it had.
    layer->hide();
    // A single drag event must undo the placing: locks 1 and 2 go, the body is dynamic again and
    // only its rotation stays frozen. Lock 3 was not shown by this rule and stays.
    dragTo(d.object(), -3, 0);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_EQ(d.object().parent(), carried);
    EXPECT_EQ(body(d).bodyType(), BodyType::Dynamic);
    EXPECT_EQ(body(d).constraints(), FreezeRotation);
}

TEST_F(DinoBoard, OtherPiecesLeaveTheLocksAloneWhenCarried) {
    for (auto* l : lock) l->show();
    auto& d = piece("lock1");
    dragTo(d.object(), 1, 1);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(shown(k));
}

TEST_F(DinoBoard, CarryAndReleaseSetTheirStatesAndLeaveTheColliderDuringTheCarry) {
    for (bool colliderOn : {true, false}) {
        SCOPED_TRACE(colliderOn);
        rebuild();
        auto& d = piece("lock2");
        // A child already under the carried parent makes the order check below meaningful: the
        // dragged piece must come after it, as the last child.
        root("later piece", carried);
        d.object().getComponent<BoxCollider>()->setEnabled(colliderOn);
        // Starts from the placed state, so the drag has to restore both the body type and the
        // constraints.
        body(d).setBodyType(BodyType::Kinematic);
        body(d).setConstraints(FreezeAll);
        d.object().setLocalRotation(20);

        dragTo(d.object(), -2.5f, 1.5f);

        EXPECT_NEAR(d.object().worldPosition().x, -2.5f, 1e-3);
        EXPECT_NEAR(d.object().worldPosition().y, 1.5f, 1e-3);
        EXPECT_EQ(d.object().parent(), carried);
        EXPECT_EQ(carried->children().back().get(), &d.object());
        EXPECT_EQ(body(d).gravityScale(), 0);
        EXPECT_EQ(body(d).bodyType(), BodyType::Dynamic);
        EXPECT_EQ(body(d).constraints(), FreezeRotation);
        // The carry leaves the collider as it found it, while the release switches it on even if
        // it was off before the drag.
        EXPECT_EQ(boxOn(d.object()), colliderOn);
        EXPECT_EQ(d.object().localRotation(), 20);  // no rotation reset

        release();

        EXPECT_TRUE(boxOn(d.object()));
        EXPECT_EQ(d.object().parent(), home);
        EXPECT_EQ(body(d).constraints(), FreezeRotation);
        EXPECT_EQ(body(d).gravityScale(), 1);
        EXPECT_EQ(body(d).bodyType(), BodyType::Dynamic);
        EXPECT_NEAR(d.object().worldPosition().x, -2.5f, 1e-3);
    }
}

TEST_F(DinoBoard, PlayerPiecesStickToColliderWhereTheyTouchIt) {
    auto& d = piece("puzzle3", "Player");
    SceneObject& shelf = root("collider");
    shelf.setLocalPosition({0, -3, 0});
    // Off the shelf's centre on purpose. Unlike the round piece, which goes to local zero, this
    // one changes parent and keeps its world position.
    d.object().setWorldPosition({1.5f, -2.6f, 0});

    touch(d, shelf);

    EXPECT_EQ(d.object().parent(), &shelf);
    EXPECT_NEAR(d.object().worldPosition().x, 1.5f, 1e-4);
    EXPECT_NEAR(d.object().worldPosition().y, -2.6f, 1e-4);
    EXPECT_EQ(body(d).bodyType(), BodyType::Kinematic);
    EXPECT_EQ(body(d).constraints(), FreezeAll);
    // The round rule sets gravity scale to 0; this rule leaves it at 1 and relies on the
    // kinematic, frozen body.
    EXPECT_EQ(body(d).gravityScale(), 1);

    // Same kind of name and the same shelf but without the "Player" tag, so the parent must not
    // change.
    auto& untagged = piece("puzzle4");
    touch(untagged, shelf);
    EXPECT_EQ(untagged.object().parent(), home);
}

TEST_F(DinoBoard, BoardItemOnTheStandShowsTheLayer) {
    layer->hide();
    auto& d = piece("board item");
    touch(d, "stand");
    EXPECT_FALSE(d.object().activeSelf());
    EXPECT_TRUE(layer->activeSelf());
}

TEST_F(DinoBoard, PicturePiecesEnableThePictureOfTheirNamesake) {
    struct Case {
        const char* piece;
        const char* touched;
        bool placed;
    };
    // "puzzle1" on "puzzle10" guards against matching by prefix, and "puzzle13" on itself shows
    // that equal names are not enough beyond the last known piece.
    const Case cases[] = {
        {"puzzle5", "puzzle5", true},   {"puzzle1", "puzzle1", true},  {"puzzle12", "puzzle12", true},
        {"puzzle5", "puzzle6", false},  {"puzzle5", "Puzzle5", false}, {"puzzle13", "puzzle13", false},
        {"puzzle1", "puzzle10", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.piece) + " on " + k.touched);
        rebuild();
        auto& d = piece(k.piece);
        SceneObject& target = picture(k.touched, false);
        target.addComponent<BoxCollider>();

        touch(d, target);

        EXPECT_EQ(d.object().activeSelf(), !k.placed);
        EXPECT_EQ(image(target).enabled(), k.placed);
        EXPECT_TRUE(target.activeSelf());
        EXPECT_EQ(errors(), 0u);
    }
}

TEST_F(DinoBoard, HammerShowsALockAtOnceBringsTheLayerBackAtTwoSecondsAndTakesTheLockAtThree) {
    // Hidden first, so that its return at two seconds can be seen.
    layer->hide();
    auto& d = piece("hammer");
    SceneObject& nail = touch(d, "hammer");

    // Each row: scene seconds after the contact, then what stands at that moment.
    struct Row {
        double at;
        bool lock1, layerShown;
    };
    const Row rows[] = {
        {0, true, false}, {1.9, true, false}, {2.05, true, true}, {2.95, true, true}, {3.05, false, true}};
    double now = 0;
    for (const auto& r : rows) {
        // run() takes a duration, so each row advances by the difference from the row before: 1.9,
        // then 0.15, then 0.9. The rows stand a little before and after two and three seconds,
        // which leaves room for the tick that fires the call.
        eng->run(r.at - now);
        now = r.at;
        SCOPED_TRACE(r.at);
        EXPECT_FALSE(d.object().activeSelf());
        EXPECT_FALSE(nail.activeSelf());
        EXPECT_EQ(shown(0), r.lock1);
        EXPECT_EQ(layer->activeSelf(), r.layerShown);
    }
    // No delayed call may be left over once the lock has gone.
    EXPECT_EQ(eng->pendingTimedCalls(), 0u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(DinoBoard, ALockPieceLetFallOntoTheLayerLocks) {
    SceneObject& board = root("layer");
    board.addComponent<BoxCollider>().size = {4, 1};
    auto& d = piece("lock3", "Player");
    // The falling piece touches the very object that is its layer, so the contact name and the
    // field now belong to one object.
    d.layer = refOf(board);
    d.object().setWorldPosition({0, 1.2f, 0});
    // No contact is sent by hand here: gravity brings the piece down to the box, whose top is at y
    // 0.5, and the physics step has to report the touch.
    eng->run(0.5);
    EXPECT_FALSE(d.object().activeSelf());
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(DinoBoard, PlayerPiecesFallThroughWhatTheyPassAndStopOnAnythingElse) {
    struct Case {
        const char* name;
        const char* tag;
        bool passes;
    };
    // The object lets a "Player" piece pass by its name ("Player", "layer") or by its tag
    // ("chair", "Player"). The last row shows that case matters.
    const Case cases[] = {
        {"Player", "Untagged", true}, {"shelf", "chair", true},     {"shelf", "Player", true},
        {"layer", "Untagged", true},  {"shelf", "Untagged", false}, {"player", "Untagged", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + "/" + k.tag);
        rebuild();
        SceneObject& below = root(k.name);
        below.setTag(k.tag);
        below.addComponent<BoxCollider>().size = {4, 0.5f};
        auto& d = piece("puzzle7", "Player");
        d.object().setWorldPosition({0, 1, 0});
        eng->run(1.0);
        // The box is 0.5 high around y 0, so its underside is at -0.25. A piece below -0.5 has
        // gone through, and one resting on top stays well above that.
        EXPECT_EQ(d.object().worldPosition().y < -0.5f, k.passes) << d.object().worldPosition().y;
    }
}

}  // namespace
}  // namespace activities_test
