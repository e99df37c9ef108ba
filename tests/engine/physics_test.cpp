/*
 * Exercises colliders and rigid bodies through whole engine runs: contact begins, body types,
 * constraints, moved parents, reshaping, rejected values, picking and slots from scene data. A
 * test places objects, lets the engine run for a set time, changes something and runs again, then
 * judges positions, touch counts or a journal of received contacts. PhysicsFixture supplies the
 * engine, the journal and the object builders, and Toucher does the recording. Several
 * table-driven tests make a fresh Engine for each case, so that no contact or sleeping body
 * carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"

using namespace engine;

namespace {

// Notes every contact begin its object receives as "own<other".
class Toucher : public Component {
public:
    // Not owned, and left null where a test only needs the touch count.
    std::vector<std::string>* journal = nullptr;
    // Runs inside the contact delivery, which lets a test change colliders at the moment of
    // touching.
    std::function<void(Toucher&, const Contact&)> react;
    int touches = 0;
    void onContactBegin(const Contact& c) override {
        // Counted before react runs, so a reaction can ask whether this is the first touch.
        ++touches;
        if (journal) journal->push_back(object().name() + "<" + c.other().name());
        if (react) react(*this, c);
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> journal;

    // The position is local, so under a parent it is an offset from that parent; z is set to 0.
    SceneObject& object(const std::string& name, Vec2 pos, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.setLocalPosition({pos.x, pos.y, 0});
        return o;
    }
    // An object with a box collider and a journal of its contacts.
    SceneObject& box(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        // The collider is created with its default size and gets the wanted one straight after;
        // the shape follows at the next step. With no RigidBody the box is static.
        SceneObject& o = object(name, pos, parent);
        o.addComponent<BoxCollider>().size = size;
        o.addComponent<Toucher>().journal = &journal;
        return o;
    }
    // Adds a RigidBody with its default settings, which make it dynamic and subject to gravity.
    SceneObject& falling(const std::string& name, Vec2 pos, Vec2 size = {1, 1}) {
        SceneObject& o = box(name, pos, size);
        o.addComponent<RigidBody>();
        return o;
    }
    static RigidBody& bodyOf(SceneObject& o) { return o.getComponent<RigidBody>().get(); }
    static BoxCollider& colliderOf(SceneObject& o) { return o.getComponent<BoxCollider>().get(); }
    static Toucher& toucherOf(SceneObject& o) { return o.getComponent<Toucher>().get(); }
    // Matches a whole entry, so "ball<holder" and "holder<ball" are counted apart: the receiver
    // stands first.
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(PhysicsFixture, FallingBodyTouchesHolderOnceEachSideNamingTheOther) {
    SceneObject& holder = box("holder", {0, 0}, {6, 1});
    SceneObject& ball = falling("ball", {0, 3});
    ball.setLocalPosition({0, 3, 7});
    engine.run(2.0);
    // One begin reaches each side during the fall, and two seconds of falling and resting add no
    // more.
    EXPECT_EQ(journal, (std::vector<std::string>{"holder<ball", "ball<holder"}));
    // Resting on the holder's top (0.5) with half its height below its centre; z is the scene's own.
    EXPECT_NEAR(ball.localPosition().y, 1.0f, 0.02f);
    EXPECT_EQ(ball.localPosition().z, 7.0f);
    EXPECT_EQ(holder.localPosition().y, 0.0f);
    // A collider with no body above it speaks for its own object.
    EXPECT_EQ(&engine.physics().partyOf(colliderOf(holder)), &holder);
}

TEST_F(PhysicsFixture, SwitchingBackOnWhileOverlappingGivesANewBegin) {
    struct Case {
        const char* name;
        bool sameHandler;  // off and on inside one handler, or off for a few frames
    };
    for (Case c : {Case{"same handler", true}, Case{"frames apart", false}}) {
        SCOPED_TRACE(c.name);
        Engine e;
        SceneObject& holder = e.createObject("holder");
        holder.addComponent<BoxCollider>().size = {6, 1};
        SceneObject& ball = e.createObject("ball");
        ball.setLocalPosition({0, 3, 0});
        auto& collider = ball.addComponent<BoxCollider>();
        ball.addComponent<RigidBody>();
        auto& t = ball.addComponent<Toucher>();
        // The touch count guards the switch-off and on. Without it, each new begin would cause
        // another one.
        t.react = [&](Toucher& self, const Contact&) {
            if (self.touches == 1 && c.sameHandler) {
                collider.setEnabled(false);
                collider.setEnabled(true);
            }
        };
        e.run(2.0);
        if (!c.sameHandler) {
            ASSERT_EQ(t.touches, 1);
            ball.getComponent<RigidBody>()->setGravityScale(0);  // stay overlapping while switched off
            collider.setEnabled(false);
            e.run(0.5);
            // While the collider is off, no begin may arrive even though the ball still lies where
            // it touched.
            EXPECT_EQ(t.touches, 1);
            collider.setEnabled(true);
            e.run(0.5);
        }
        // Both ways of switching off end the old contact, so coming back on counts as a second
        // touch.
        EXPECT_EQ(t.touches, 2);
    }
}

TEST_F(PhysicsFixture, TypeAndScaleChurnGivesNoExtraBegin) {
    box("holder", {0, 0}, {6, 1});
    // The crate starts 0.1 above the holder's top and the ball slightly above the crate, so both
    // settle gently. At rest the crate is centred at 1.0 with its top at 1.5, and the ball, half a
    // unit high, at 1.75.
    SceneObject& crate = falling("crate", {0, 1.1f});
    SceneObject& ball = falling("ball", {0, 1.9f}, {0.5f, 0.5f});
    engine.run(2.0);
    ASSERT_EQ(count("ball<crate"), 1);
    ASSERT_EQ(count("crate<holder"), 1);
    journal.clear();

    // From here on the ball stays on the crate while its type and the crate's scale change. Each
    // change may rebuild something inside, but a contact that goes on must not be announced again.
    bodyOf(ball).setBodyType(BodyType::Kinematic);
    engine.run(0.1);
    bodyOf(ball).setBodyType(BodyType::Dynamic);
    engine.run(0.1);
    crate.setLocalScale(1.02f);
    engine.run(0.1);
    crate.setLocalScale(1.0f);
    bodyOf(ball).setBodyType(BodyType::Kinematic);  // and back, before any step
    bodyOf(ball).setBodyType(BodyType::Dynamic);
    engine.run(1.0);
    // The message is evaluated only when the check fails, and then the journal is not empty, so
    // front() is valid.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_NEAR(ball.localPosition().y, 1.75f, 0.05f);
}

TEST_F(PhysicsFixture, IgnoredPairPassesThroughAcrossOffAndOn) {
    SceneObject& holder = box("holder", {0, 0}, {6, 0.5f});
    box("floor", {0, -6}, {6, 1});
    // Spans y -0.3 to 0.7 and so overlaps the holder, which spans -0.25 to 0.25, from the first
    // step.
    SceneObject& ball = falling("ball", {0, 0.2f});  // inside the holder
    colliderOf(ball).ignoreContactsWith(colliderOf(holder));
    engine.run(0.05);
    // The ignored pair has to outlast the collider being switched off and on; if it were
    // forgotten, the holder would report a touch here.
    colliderOf(ball).setEnabled(false);
    colliderOf(ball).setEnabled(true);
    engine.run(2.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"floor<ball", "ball<floor"}));
    EXPECT_LT(ball.localPosition().y, -4.0f);
}

TEST_F(PhysicsFixture, IgnoreFromAHandlerEndsTheContactThere) {
    SceneObject& holder = box("holder", {0, 0}, {6, 0.5f});
    SceneObject& ball = falling("ball", {0, 2});
    toucherOf(ball).react = [](Toucher& self, const Contact& c) {
        // Called from within the begin, this must end the contact already in progress as well as
        // prevent later ones, or the ball would stay on the holder.
        self.object().getComponent<BoxCollider>()->ignoreContactsWith(*c.otherCollider);
    };
    engine.run(2.0);
    EXPECT_EQ(count("ball<holder"), 1);
    // The holder's underside is at -0.25, so a unit ball centred below -1 has passed right
    // through.
    EXPECT_LT(ball.localPosition().y, -1.0f);
    EXPECT_EQ(holder.localPosition().y, 0.0f);
}

TEST_F(PhysicsFixture, HiddenObjectTakesNoContactsAndBeginsAgainWhenShown) {
    struct Case {
        const char* hide;
        bool sameFrame;
    };
    // Hides either side for a second, or hides and shows the ball with no step between. Each case
    // has to produce a fresh begin for both sides.
    for (Case c : {Case{"ball", false}, Case{"holder", false}, Case{"ball", true}}) {
        SCOPED_TRACE(std::string(c.hide) + (c.sameFrame ? " same frame" : " frames apart"));
        Engine e;
        SceneObject& holder = e.createObject("holder");
        holder.addComponent<BoxCollider>().size = {6, 1};
        auto& holderT = holder.addComponent<Toucher>();
        SceneObject& ball = e.createObject("ball");
        ball.setLocalPosition({0, 3, 0});
        ball.addComponent<BoxCollider>();
        auto& rb = ball.addComponent<RigidBody>();
        auto& ballT = ball.addComponent<Toucher>();
        e.run(2.0);
        ASSERT_EQ(ballT.touches, 1);
        // Without gravity the ball stays where it rested, so it still overlaps the holder's place
        // when the hidden object returns.
        rb.setGravityScale(0);
        SceneObject& hidden = std::string(c.hide) == "ball" ? ball : holder;
        Vec3 before = ball.localPosition();
        hidden.hide();
        if (!c.sameFrame) {
            e.run(1.0);
            EXPECT_EQ(ballT.touches, 1);
            if (&hidden == &ball) {
                EXPECT_EQ(ball.localPosition(), before);  // a hidden body does not move
            }
        }
        // Showing recreates the overlap, and both objects count a second touch although only one
        // of them was hidden.
        hidden.show();
        e.run(0.1);
        EXPECT_EQ(ballT.touches, 2);
        EXPECT_EQ(holderT.touches, 2);
    }
}

TEST_F(PhysicsFixture, RemovedHolderLetsASleepingBodyFall) {
    SceneObject& holder = box("holder", {0, 0}, {6, 1});
    SceneObject& ball = falling("ball", {0, 2});
    engine.run(3.0);  // long enough to fall asleep
    // Remembered before the holder goes, because a body still asleep would keep exactly this
    // height.
    float rest = ball.localPosition().y;
    engine.destroy(holder);
    engine.run(0.5);
    EXPECT_LT(ball.localPosition().y, rest - 0.5f);
}

TEST_F(PhysicsFixture, ConstraintsHoldTheirAxesOnARamp) {
    struct Case {
        // Combines flags from Constraints; the three booleans say which of x, y and rotation may
        // change under them.
        int bits;
        bool xMoves, yMoves, turns;
    };
    for (Case c :
         {Case{Constraints::None, true, true, true}, Case{Constraints::FreezePositionX, false, true, true},
          Case{Constraints::FreezeRotation, true, true, false}, Case{Constraints::FreezeAll, false, false, false}}) {
        SCOPED_TRACE(c.bits);
        Engine e;
        SceneObject& ramp = e.createObject("ramp");
        // The tilt makes an unconstrained box slide sideways, drop and turn, so one setup tests
        // all three degrees of freedom.
        ramp.setLocalRotation(-30);
        ramp.addComponent<BoxCollider>().size = {20, 1};
        auto& rampT = ramp.addComponent<Toucher>();
        SceneObject& item = e.createObject("item");
        item.setLocalPosition({0, 0.9f, 0});  // just overlapping the ramp's surface
        item.addComponent<BoxCollider>();
        item.addComponent<RigidBody>().setConstraints(c.bits);
        e.run(1.5);
        Vec3 p = item.localPosition();
        // Compared exactly on purpose: a frozen axis must keep the very value it was given,
        // without drift from the solver or from copying back.
        EXPECT_EQ(p.x != 0.0f, c.xMoves);
        EXPECT_EQ(p.y != 0.9f, c.yMoves);
        EXPECT_EQ(item.localRotation() != 0.0f, c.turns);
        EXPECT_GE(rampT.touches, 1);  // a frozen body still touches static colliders
    }
}

TEST_F(PhysicsFixture, ChildBodyFollowsAMovedParentAndKeepsFalling) {
    SceneObject& layer = object("Layer", {0, 0});
    SceneObject& figure = falling("figure", {0, 10});
    // Re-parenting keeps the world pose, so the body goes on from where it stood.
    figure.setParent(&layer);
    engine.run(0.5);
    Vec3 before = figure.worldPosition();
    layer.setLocalPosition({10, 0, 0});
    engine.run(0.5);
    Vec3 after = figure.worldPosition();
    // The parent's move carries the body 10 units sideways, while the next check shows it kept
    // falling through the move.
    EXPECT_NEAR(after.x, before.x + 10, 1e-3f);
    EXPECT_LT(after.y, before.y - 0.5f);
}

TEST_F(PhysicsFixture, StaticColliderMovesWithItsParentAndWakesWhatRestedOnIt) {
    SceneObject& stand = object("stand", {0, 0});
    box("holder", {0, 0}, {2, 1}, &stand);
    SceneObject& ball = falling("ball", {0, 2});
    engine.run(3.0);  // asleep on the holder
    ASSERT_NEAR(ball.localPosition().y, 1.0f, 0.02f);
    // The holder's top rises from 0.5 to 1.5, so the unit ball must wake and be pushed up to rest
    // at 2.0.
    stand.setLocalPosition({0, 1, 0});  // lifts the holder into the sleeping ball
    engine.run(1.0);
    EXPECT_NEAR(ball.localPosition().y, 2.0f, 0.05f);
    // The holder now covers x 4 to 6, leaving nothing beneath the ball at x 0. It must wake again
    // or it would hang in the air.
    stand.setLocalPosition({5, 1, 0});  // pulled away from under it
    engine.run(1.0);
    EXPECT_LT(ball.localPosition().y, 0.0f);
}

TEST_F(PhysicsFixture, EveryWriteWakesASleepingBody) {
    struct Case {
        const char* write;
        std::function<void(SceneObject&)> apply;
    };
    // Each write on its own must wake the body. The touch it then makes is the evidence: gravity
    // drops the ball onto the holder, the switch turns on a shape already inside it, and the
    // teleport puts the ball there.
    std::vector<Case> cases = {
        {"gravity scale", [](SceneObject& o) { o.getComponent<RigidBody>()->setGravityScale(1); }},
        {"collider on", [](SceneObject& o) { o.getComponent<BoxCollider>()->setEnabled(true); }},
        {"teleport",
         [](SceneObject& o) {
             o.setLocalPosition({0, 0.5f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        Engine e;
        SceneObject& holder = e.createObject("holder");
        holder.addComponent<BoxCollider>().size = {6, 1};
        auto& holderT = holder.addComponent<Toucher>();
        SceneObject& ball = e.createObject("ball");
        // Hovering above the holder, or already inside it with its collider off.
        bool inside = std::string(c.write) == "collider on";
        ball.setLocalPosition({0, inside ? 0.5f : 3.0f, 0});
        ball.addComponent<BoxCollider>().setEnabled(!inside);
        // With no gravity the body has no reason to move and falls asleep wherever it was placed.
        ball.addComponent<RigidBody>().setGravityScale(0);
        e.run(2.0);  // asleep
        // Makes sure that the single touch counted at the end comes from the write.
        ASSERT_EQ(holderT.touches, 0);
        c.apply(ball);
        e.run(1.5);
        EXPECT_EQ(holderT.touches, 1);
    }
}

TEST_F(PhysicsFixture, BodiesBox2DWakesInsideAStepMoveTheirObjects) {
    // A row of three sleeping boxes; the first is pushed into the second, which pushes the third:
    // Box2D wakes the second (it touches a moving body) and the third (it touches the second).
    box("floor", {0, -0.5f}, {40, 1});
    // The boxes are one unit wide and one unit apart, so their sides meet and a push passes down
    // the row.
    SceneObject& a = falling("a", {0, 0.5f});
    SceneObject& b = falling("b", {1, 0.5f});
    SceneObject& c = falling("c", {2, 0.5f});
    engine.run(2.0);
    ASSERT_EQ(bodyOf(c).velocity(), (Vec2{0, 0}));  // asleep
    // Only the first box is written to; the other two must be woken by the physics step, and their
    // objects must follow.
    bodyOf(a).setVelocity({10, 0});
    engine.run(1.0);
    // The second and third boxes began at x 1 and 2, so each must have moved more than half a
    // unit. A body that moved without its object being updated would fail here.
    EXPECT_GT(b.localPosition().x, 1.5f);
    EXPECT_GT(c.localPosition().x, 2.5f);
    EXPECT_LT(a.localPosition().x, b.localPosition().x);
    EXPECT_LT(b.localPosition().x, c.localPosition().x);
}

TEST_F(PhysicsFixture, AssigningAShapeValueReshapesTheColliderAtTheNextStep) {
    struct Case {
        const char* value;
        std::function<void(BoxCollider&)> assign;
    };
    std::vector<Case> cases = {
        {"size",
         [](BoxCollider& c) {
             // Half of 2.4 puts the holder's top at 1.2, above the ball's underside at 1.0. The
             // offset case reaches the same top, as 0.7 + 0.5.
             c.size = {6, 2.4f};
         }},
        {"offset",
         [](BoxCollider& c) {
             c.offset = {0, 0.7f};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        journal.clear();
        Engine e;
        SceneObject& holder = e.createObject("holder");
        holder.addComponent<BoxCollider>().size = {6, 1};
        holder.addComponent<Toucher>().journal = &journal;
        SceneObject& ball = e.createObject("ball");
        ball.setLocalPosition({0, 1.5f, 0});  // half a unit above the holder's top
        ball.addComponent<BoxCollider>();
        ball.addComponent<RigidBody>().setGravityScale(0);
        e.run(2.0);  // asleep, touching nothing
        ASSERT_TRUE(journal.empty());
        // A plain field assignment calls nothing, so the change has to be noticed when the next
        // step begins, and it must produce a contact with a body that is asleep.
        c.assign(holder.getComponent<BoxCollider>().get());
        e.run(0.1);
        // Only the holder carries a Toucher here, hence the single entry.
        EXPECT_EQ(journal, (std::vector<std::string>{"holder<ball"}));
    }
}

TEST_F(PhysicsFixture, ColliderOnAChildReportsTheBodysObject) {
    box("holder", {0, 0}, {6, 1});
    SceneObject& figure = object("figure", {0, 3});
    figure.addComponent<RigidBody>();
    figure.addComponent<Toucher>().journal = &journal;
    // The hand has a collider but no body, so it becomes part of the figure's body above it.
    SceneObject& hand = box("hand", {0.5f, -0.5f}, {0.5f, 0.5f}, &figure);
    engine.run(2.0);
    EXPECT_EQ(&engine.physics().partyOf(colliderOf(hand)), &figure);
    // Others see the figure, the object that owns the body. On the receiving side both the hand
    // and the figure are told, which makes three entries in all.
    EXPECT_EQ(count("holder<figure"), 1);
    EXPECT_EQ(count("hand<holder"), 1);
    EXPECT_EQ(count("figure<holder"), 1);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_NEAR(figure.localPosition().y, 1.25f, 0.02f);  // the hand's bottom rests on the holder

    // Re-parented under a body of its own, a static cup becomes part of it.
    SceneObject& cup = box("cup", {3, 6}, {0.5f, 0.5f});
    SceneObject& tray = object("tray", {3, 7});
    tray.addComponent<RigidBody>();
    engine.run(0.5);
    // Without a body of its own or above it the cup is static, and stays put while the tray falls.
    EXPECT_EQ(cup.worldPosition().y, 6.0f);
    // From now on the cup's collider belongs to the tray's body, so it must fall with it and
    // report the tray as its party.
    cup.setParent(&tray);
    engine.run(0.5);
    EXPECT_LT(cup.worldPosition().y, 6.0f);
    EXPECT_EQ(&engine.physics().partyOf(colliderOf(cup)), &tray);
}

TEST_F(PhysicsFixture, KinematicTouchesOnlyDynamicBodies) {
    SceneObject& wall = box("wall", {0, 0}, {1, 6});
    SceneObject& ball = falling("ball", {5, 0});
    ball.getComponent<RigidBody>()->setGravityScale(0);
    SceneObject& slider = falling("slider", {-3, 0});
    bodyOf(slider).setBodyType(BodyType::Kinematic);
    // At 4 units a second for 2.5 seconds the slider covers 10 units, from -3 to 7, passing the
    // wall at 0 and meeting the ball at 5.
    bodyOf(slider).setVelocity({4, 0});
    engine.run(2.5);  // through the wall, then into the ball
    EXPECT_EQ(count("slider<wall"), 0);
    EXPECT_EQ(count("slider<ball"), 1);
    // Neither the static wall nor the pushed ball slows a kinematic body, which keeps the velocity
    // it was given.
    EXPECT_GT(slider.localPosition().x, 6.0f);
    EXPECT_EQ(wall.localPosition().x, 0.0f);
}

TEST_F(PhysicsFixture, KinematicKeepsNoFallingSpeed) {
    SceneObject& item = falling("item", {0, 5});
    engine.run(0.5);
    // By now the item has gathered falling speed. The change of type must drop it, as a kinematic
    // body would otherwise coast on for ever.
    bodyOf(item).setBodyType(BodyType::Kinematic);
    Vec3 held = item.localPosition();
    engine.run(1.0);
    EXPECT_EQ(item.localPosition(), held);
    EXPECT_EQ(bodyOf(item).velocity(), (Vec2{0, 0}));
}

// The holder rules count on this: two things reaching one empty holder in one step both land in it.
TEST_F(PhysicsFixture, BeginsOfOneStepAreAllDeliveredAfterAColliderIsSwitchedOff) {
    SceneObject& holder = box("holder", {0, 0}, {6, 1});
    // Both start at the same height and equally far from the middle, so they land in the same
    // step.
    falling("left", {-1.5f, 2});
    falling("right", {1.5f, 2});
    // The first begin switches the holder's collider off while the second is still to be
    // delivered. That one, and the far side of each contact, must arrive all the same.
    toucherOf(holder).react = [](Toucher& self, const Contact&) {
        self.getComponent<BoxCollider>()->setEnabled(false);
    };
    engine.run(1.0);
    EXPECT_EQ(count("holder<left"), 1);
    EXPECT_EQ(count("holder<right"), 1);
    EXPECT_EQ(count("left<holder"), 1);
    EXPECT_EQ(count("right<holder"), 1);
}

TEST_F(PhysicsFixture, WritesThatBox2DCannotTakeAreOneErrorLineAndTheWorldGoesOn) {
    struct Case {
        const char* write;
        // False for the velocity and gravity cases, where the write is refused but the body goes
        // on with its earlier values.
        bool outOfWorld;  // the bad object's collider leaves the world
        std::function<void(SceneObject&)> apply;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Hides the fixture's builder of the same name inside this test; here it fetches the collider
    // of an existing object.
    auto box = [](SceneObject& o) -> BoxCollider& { return o.getComponent<BoxCollider>().get(); };
    // clang-format off
    std::vector<Case> cases = {
        {"position not a number", true,  [=](SceneObject& o) { o.setLocalPosition({nan, 0, 0}); }},
        {"size not a number",     true,  [=](SceneObject& o) { box(o).size = {nan, 1}; }},
        {"velocity",              false, [=](SceneObject& o) { o.getComponent<RigidBody>()->setVelocity({0, nan}); }},
        {"gravity scale",         false, [=](SceneObject& o) { o.getComponent<RigidBody>()->setGravityScale(nan); }},
        {"huge size",             true,  [=](SceneObject& o) { box(o).size = {1e20f, 1}; }},
        {"huge mirrored scale",   true,  [=](SceneObject& o) { o.setLocalScale({-3.4e38f, 1, 1}); }},
        {"huge circle",           true,  [=](SceneObject& o) { box(o).setEnabled(false);
                                                               // The box is switched off first so that the
                                                               // oversized circle is the only shape the object
                                                               // offers.
                                                               o.addComponent<CircleCollider>().radius = 1e20f; }},
        {"far position",          true,  [=](SceneObject& o) { o.setLocalPosition({0, 2e5f, 0}); }},
        {"far offset",            true,  [=](SceneObject& o) { box(o).offset = {-1e20f, 0}; }},
        {"far from its body",     true,  [=](SceneObject& o) { box(o).offset = {500, 0}; }},
        {"zero size",             true,  [=](SceneObject& o) { box(o).size = {0, 1}; }},
        {"zero scale",            true,  [=](SceneObject& o) { o.setLocalScale({0, 0, 1}); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        Engine e;
        SceneObject& holder = e.createObject("holder");
        holder.addComponent<BoxCollider>().size = {6, 1};
        auto& holderT = holder.addComponent<Toucher>();
        SceneObject& bad = e.createObject("bad");
        bad.setLocalPosition({-2, 3, 0});
        bad.addComponent<BoxCollider>();
        bad.addComponent<RigidBody>();
        SceneObject& good = e.createObject("good");
        good.setLocalPosition({2, 3, 0});
        good.addComponent<BoxCollider>();
        good.addComponent<RigidBody>();
        // Gives both bodies a working start, so the bad value arrives at a body that is already in
        // the world.
        e.run(0.1);
        c.apply(bad);
        e.run(2.0);
        // The bad value stays in place for two seconds of frames, so this also shows that the
        // error is not repeated at each step.
        EXPECT_EQ(e.log().count(LogLevel::Error), 1u);
        EXPECT_TRUE(e.log().contains("'bad'"));
        EXPECT_NEAR(good.localPosition().y, 1.0f, 0.02f);
        // The good ball always gives one touch. A refused velocity or gravity scale leaves the bad
        // object falling as before, so it lands too and makes two.
        EXPECT_EQ(holderT.touches, c.outOfWorld ? 1 : 2);  // the bad one's collider out: the good one only
    }
}

TEST_F(PhysicsFixture, NegativeScaleMirrorsTheShape) {
    struct Case {
        Vec3 scale;
        Vec2 offset;
        const char* lands;
    };
    for (const Case& c :
         {Case{{-1, 1, 1}, {2, 0}, "left"}, Case{{1, 1, 1}, {2, 0}, "right"}, Case{{-0.5f, -1, 1}, {4, 0}, "left"}}) {
        journal.clear();
        Engine& e = engine;
        // The builders work on the fixture's engine, so it is emptied between cases instead of
        // replaced.
        for (auto* o : e.allObjects()) e.destroy(*o);
        box("left", {-2, 0}, {1, 1});
        box("right", {2, 0}, {1, 1});
        SceneObject& item = falling("item", {0, 3});
        item.setLocalScale(c.scale);
        // The offset is multiplied by the scale: 2 * -1 and 4 * -0.5 both put the shape at x -2,
        // over the left box, and 2 * 1 puts it over the right one.
        colliderOf(item).offset = c.offset;
        engine.run(1.5);
        SCOPED_TRACE(c.lands);
        EXPECT_EQ(count(std::string(c.lands) + "<item"), 1);
        // One entry from each side of a single contact, so the other box was not touched.
        EXPECT_EQ(journal.size(), 2u);
        EXPECT_EQ(engine.log().count(LogLevel::Error), 0u);
    }
}

TEST(PhysicsPick, ContainsWorldPointFollowsTheObjectsTransform) {
    Engine e;
    SceneObject& o = e.createObject("o");
    o.setLocalPosition({10, 0, 0});
    o.setLocalRotation(90);
    o.setLocalScale({2, 1, 1});
    auto& b = o.addComponent<BoxCollider>();
    b.size = {1, 1};
    b.offset = {0.5f, 0};
    auto& c = o.addComponent<CircleCollider>();
    // The scale is uneven, and the larger factor applies in every direction: the world radius is
    // 2. That is why a point 1.9 to the side is inside and one 2.1 away is not.
    c.radius = 1;
    b.setEnabled(false);  // picking ignores the switch
    struct Case {
        Vec2 p;
        bool inBox, inCircle;
    };
    // Local x (scaled by 2) points up after the turn: the box spans world y 0..2, x 9.5..10.5.
    for (Case k : {Case{{10, 1.9f}, true, true}, Case{{10, -0.1f}, false, true}, Case{{10.6f, 1}, false, true},
                   Case{{11.9f, 0}, false, true}, Case{{12.1f, 0}, false, false}}) {
        SCOPED_TRACE(std::to_string(k.p.x) + "," + std::to_string(k.p.y));
        EXPECT_EQ(b.containsWorldPoint(k.p), k.inBox);
        EXPECT_EQ(c.containsWorldPoint(k.p), k.inCircle);
    }
}

TEST(PhysicsSlots, SceneFileSlotsReachTheBodyAndBadTypesAreReported) {
    Engine e;
    const ClassEntry* rb = e.registry().find("RigidBody");
    const ClassEntry* bc = e.registry().find("BoxCollider");
    const ClassEntry* cc = e.registry().find("CircleCollider");
    ASSERT_TRUE(rb && bc && cc);
    for (const char* s : {"bodyType", "gravityScale", "constraints"}) EXPECT_TRUE(rb->findSlot(s)) << s;
    for (const char* s : {"size", "offset"}) EXPECT_TRUE(bc->findSlot(s)) << s;
    for (const char* s : {"radius", "offset"}) EXPECT_TRUE(cc->findSlot(s)) << s;

    // The components are made through the registry and filled before they are attached, in the
    // order a loader would need: slots first, then the object.
    auto kin = rb->make();
    rb->findSlot("bodyType")->set(*kin, 1);
    rb->findSlot("constraints")->set(*kin, 7);
    auto box = bc->make();
    bc->findSlot("offset")->set(*box, Vec2{0, 2});
    SceneObject& a = e.createObject("a");
    a.attach(kin);
    a.attach(box);
    // Slot value 1 arrives as the kinematic type, although it was set before the component had an
    // object.
    EXPECT_EQ(static_cast<RigidBody&>(*kin).bodyType(), BodyType::Kinematic);
    EXPECT_EQ(static_cast<BoxCollider&>(*box).offset, (Vec2{0, 2}));

    auto bad = rb->make();
    // 5 is no known body type. Attaching still succeeds, the body falls back to dynamic and one
    // error names the value.
    rb->findSlot("bodyType")->set(*bad, 5);
    e.createObject("b").attach(bad);
    EXPECT_EQ(static_cast<RigidBody&>(*bad).bodyType(), BodyType::Dynamic);
    EXPECT_EQ(e.log().count(LogLevel::Error), 1u);
    EXPECT_TRUE(e.log().contains("body type 5"));
    e.run(0.5);
    // One body for each of the two objects; the box on "a" adds none of its own.
    EXPECT_EQ(e.physics().bodyCount(), 2u);  // the box rides on its object's body
}

TEST(PhysicsSceneFile, SlotsFromASceneFileShapeTheBodies) {
    const char* text = R"({
      "scene": "Bodies",
      "objects": [
        {"name": "holder", "transform": {"pos": [0, 0]},
         "components": [{"type": "BoxCollider", "slots": {"size": [20, 1]}}]},
        {"name": "held", "transform": {"pos": [-4, 3]},
         "components": [{"type": "RigidBody", "slots": {"bodyType": 1}}, {"type": "BoxCollider"}]},
        {"name": "low", "transform": {"pos": [0, 3]},
         "components": [{"type": "RigidBody", "slots": {"constraints": 4}},
                        {"type": "BoxCollider", "slots": {"offset": [0, -0.5]}}]},
        {"name": "ball", "transform": {"pos": [4, 3], "scale": 2},
         "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "slots": {"radius": 0.25, "offset": [0, 0]}}]},
        {"name": "floating", "transform": {"pos": [8, 3]},
         "components": [{"type": "RigidBody", "slots": {"gravityScale": 0}}, {"type": "BoxCollider"}]}
      ]
    })";
    // Built without a registry argument, this engine still knows the physics classes that the
    // scene text names.
    Engine e;
    auto built = buildScene(e, text, "bodies.json");
    ASSERT_TRUE(built.ok()) << built.error;
    e.adopt(built.roots);
    e.run(2.0);
    // Body type 1 is kinematic, so gravity leaves it at exactly its starting height.
    EXPECT_EQ(e.find("held")->localPosition().y, 3.0f);
    // The box's underside is 0.5 + 0.5 = 1 below the object's origin, and the holder's top is at
    // 0.5, so it rests at 1.5.
    EXPECT_NEAR(e.find("low")->localPosition().y, 1.5f, 0.02f);  // its box hangs half a unit below it
    EXPECT_EQ(e.find("low")->localRotation(), 0.0f);
    EXPECT_NEAR(e.find("ball")->localPosition().y, 1.0f, 0.02f);  // radius 0.25 at scale 2
    // With a gravity scale of 0 the body is dynamic but has nothing to set it moving.
    EXPECT_EQ(e.find("floating")->localPosition().y, 3.0f);
    EXPECT_EQ(e.log().count(LogLevel::Error), 0u);
}

}  // namespace
