// The drag pause after a placement: `scrptru` after 1 s, the bag check's `signtru` and `drgtru`,
// and what the pointer does meanwhile.
#include "drag_fixture.h"

namespace drag_test {
namespace {

class DragPause : public DragFixture {
protected:
    // Runs frames of 1/60 s, the last one shorter, until scene time is `t` seconds after `from`.
    void runUntil(double from, double t) {
        const double end = from + t;
        while (eng->time() + 1.0 / 60 <= end) eng->tick(1.0 / 60);
        if (eng->time() < end) eng->tick(end - eng->time());
    }
};

// The timed call that a rule of each family asks for ("" for none) and its delay.
struct FamilyCall {
    const char* family;
    const char* own;
    const char* target;
    const char* method;
    double delay;
};
// clang-format off
const FamilyCall kCalls[] = {
    {"flowers into hands",          "f3",   "i2",           "scrptru", 1.0},
    {"seating at the table",        "c2",   "table",        "",        0},
    {"seating in the photo studio", "c9",   "photo studio", "",        0},
    {"tickets into hands",          "gtic", "i11a",         "scrptru", 1.0},
    {"bags into hands",             "bag4", "i1",           "scrptru", 1.0},
    {"bag check",                   "bag3", "machine",      "signtru", 1.5},
    {"cups into hands",             "cup5", "i6",           "scrptru", 1.0},
    {"sweets into hands",           "d4",   "i12a",         "scrptru", 1.0},
};
// clang-format on

// The OK sign is up beforehand, so that a call which hides it is seen as well as one that shows it.
TEST_F(DragPause, EachFamilyAsksForItsOwnTimedCallAfterItsOwnDelay) {
    for (const FamilyCall& c : kCalls) {
        SCOPED_TRACE(c.family);
        build();
        SceneObject& o = item(c.own);
        SceneObject& sign = at("oksign");
        sign.show();
        const std::size_t before = eng->pendingTimedCalls();
        touch(o, c.target);
        const double t0 = eng->time();
        const std::string method = c.method;
        if (method.empty()) {
            EXPECT_EQ(eng->pendingTimedCalls(), before);
            EXPECT_TRUE(dragOf(o).enabled());
            continue;
        }
        EXPECT_EQ(eng->pendingTimedCalls(), before + 1);
        runUntil(t0, c.delay - 0.01);
        EXPECT_FALSE(dragOf(o).enabled());
        EXPECT_TRUE(sign.activeSelf());

        runUntil(t0, c.delay + 0.01);
        if (method == "scrptru") {  // ends the pause and leaves the sign alone
            EXPECT_TRUE(dragOf(o).enabled());
            EXPECT_TRUE(sign.activeSelf());
            EXPECT_EQ(eng->pendingTimedCalls(), before);
        } else {  // `signtru`: the sign stays up, and `drgtru` ends the pause 1.5 s later
            ASSERT_EQ(method, "signtru");
            EXPECT_FALSE(dragOf(o).enabled());
            EXPECT_TRUE(sign.activeSelf());
            EXPECT_EQ(eng->pendingTimedCalls(), before + 1);
            runUntil(t0, c.delay + 1.51);
            EXPECT_TRUE(dragOf(o).enabled());
            EXPECT_FALSE(sign.activeSelf());
        }
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

TEST_F(DragPause, HandPlacementDuringACarryStopsItUntilTheResumeCall) {
    SceneObject& cup = item("cup1");
    const Vec3 home = cup.worldPosition();
    dragTo(cup, 2, 1);
    touch(cup, "i3");
    const double t0 = eng->time();
    const Vec3 placed = cup.worldPosition();

    moveTo(3, 1);  // no drag events reach the paused cup
    expectNear(cup.worldPosition(), placed);
    runUntil(t0, 0.99);
    EXPECT_FALSE(dragOf(cup).enabled());

    runUntil(t0, 1.01);
    EXPECT_TRUE(dragOf(cup).enabled());
    expectNear(cup.worldPosition(), placed);  // still in the hand until the next drag event
    EXPECT_EQ(cup.parent(), &holder(3));

    moveTo(4, 1);  // the same carry goes on: the cup leaves the hand
    EXPECT_EQ(cup.parent(), &at("cupsparent"));
    expectNear(cup.worldPosition(), {4, 1, 0});
    release();
    expectNear(cup.worldPosition(), home);
}

TEST_F(DragPause, PointerLiftedDuringThePauseRunsNoRelease) {
    SceneObject& sweet = item("d2");
    dragTo(sweet, 2, 1);
    touch(sweet, "i9a");
    const Vec3 placed = sweet.worldPosition();
    release();
    eng->run(1.5);
    EXPECT_TRUE(dragOf(sweet).enabled());
    EXPECT_EQ(sweet.parent(), &holder(9));
    expectNear(sweet.worldPosition(), placed);  // no home return
    EXPECT_EQ(body(sweet).bodyType(), engine::BodyType::Kinematic);
}

TEST_F(DragPause, BagCheckShowsTheSignFromOneAndAHalfToThreeSeconds) {
    SceneObject& bag = item("bag1");
    dragTo(bag, 0, 0);
    touch(bag, "machine");
    const double t0 = eng->time();
    release();
    EXPECT_TRUE(boxOn(at("chckmachine")));  // the paused bag had no release

    struct Moment {
        double t;
        bool sign, dragOn;
    };
    for (const Moment& m : {Moment{1.49, false, false}, Moment{1.51, true, false}, Moment{2.99, true, false},
                            Moment{3.01, false, true}}) {
        runUntil(t0, m.t);
        EXPECT_EQ(at("oksign").activeSelf(), m.sign) << m.t;
        EXPECT_EQ(dragOf(bag).enabled(), m.dragOn) << m.t;
    }
    EXPECT_EQ(bag.parent(), &at("b1parent"));
}

// Pending calls are never cancelled; the first to fall due ends the pause and the later ones
// find the component already on.
TEST_F(DragPause, OverlappingPausesEndAtTheFirstCallDue) {
    SceneObject& bag = item("bag2");
    touch(bag, "machine");
    const double t0 = eng->time();
    runUntil(t0, 0.2);
    touch(bag, "i7");  // a contact that reaches the paused bag still places it
    EXPECT_EQ(bag.parent(), &holder(7));

    runUntil(t0, 1.19);
    EXPECT_FALSE(dragOf(bag).enabled());
    runUntil(t0, 1.21);  // `scrptru` of the hand placement
    EXPECT_TRUE(dragOf(bag).enabled());
    EXPECT_FALSE(at("oksign").activeSelf());
    runUntil(t0, 1.51);
    EXPECT_TRUE(at("oksign").activeSelf());
    runUntil(t0, 3.01);
    EXPECT_FALSE(at("oksign").activeSelf());
    EXPECT_TRUE(dragOf(bag).enabled());

    // Two hand placements half a second apart: the second call changes nothing.
    SceneObject& flower = item("f7");
    touch(flower, "i2");
    const double t1 = eng->time();
    runUntil(t1, 0.5);
    touch(flower, "i2a");
    runUntil(t1, 1.01);
    EXPECT_TRUE(dragOf(flower).enabled());
    dragTo(flower, 1, 3);
    runUntil(t1, 1.51);
    EXPECT_TRUE(dragOf(flower).enabled());
    moveTo(2, 3);
    expectNear(flower.worldPosition(), {2, 3, 0});
}

TEST_F(DragPause, TwoBagChecksShareTheSignWithoutCountingShowsAndHides) {
    SceneObject& first = item("bag3");
    SceneObject& second = item("bag4");
    touch(first, "machine");
    const double t0 = eng->time();
    runUntil(t0, 0.5);
    touch(second, "machine");
    for (auto [t, shown] : {std::pair{1.49, false}, {1.51, true}, {2.99, true}, {3.01, false}, {3.6, false}})
        EXPECT_EQ((runUntil(t0, t), at("oksign").activeSelf()), shown) << t;
    EXPECT_TRUE(dragOf(first).enabled());
    EXPECT_TRUE(dragOf(second).enabled());
}

}  // namespace
}  // namespace drag_test
