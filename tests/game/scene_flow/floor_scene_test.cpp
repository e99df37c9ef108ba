// The shipped floors through the real engine: figures dropped above each place land in it by
// falling and touching, and the road of one figure runs from floor to floor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "game/register.h"
#include "game/scene_flow/character.h"
#include "game/scene_flow/static_variable.h"
#include "tests/game/shipped_scene.h"

namespace floor_scene_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

class FloorSceneFixture : public gametest::ShippedScene {
protected:
    void SetUp() override { load("Ground Floor"); }
    // The chosen name is static and survives scenes, so without the reset one test's figure would
    // still be chosen when the next test loads its floor.
    void TearDown() override { game::StaticVariable::characterName.reset(); }

    // The Ground Floor's trampoline and studio lie under locks; a rewarded ad hides them.
    void openLocks() {
        for (const char* name : {"lock trampoline", "lock studio"})
            if (auto lock = eng->find(name); !lock.empty()) lock->hide();
    }
};

// `onto` is the object the figure is let go above, `holder` the parent it must end up with. They
// differ where one object leads into another, as "character" does into "chair1".
struct Landing {
    std::string onto;
    std::string holder;
};

std::vector<Landing> landings() {
    // Names are case-sensitive: "Chair2" and "chair2" are separate entries, and both lead to the
    // holder "Chair2".
    std::vector<Landing> rows = {
        {"Studio", "Studio"},
        {"dream chair", "dream chair"},
        {"jump1", "jump1"},
        {"side1", "side1"},
        {"side2", "side2"},
        {"character", "chair1"},
        {"chair1", "chair1"},
        {"Chair2", "Chair2"},
        {"character1", "Chair2"},
        {"chair2", "Chair2"},
        {"moving deck", "moving deck"},
    };
    // Chairs 1 and 2 are listed by hand above. These 15 rows make 26 landings in all, each tried
    // on both floors.
    for (int k = 3; k <= 17; ++k) rows.push_back({"chair" + std::to_string(k), "chair" + std::to_string(k)});
    return rows;
}

using FloorSceneDrop = FloorSceneFixture;

TEST_F(FloorSceneDrop, FigureLetGoAboveEachPlaceFallsIntoItsHolder) {
    for (const char* scene : {"Ground Floor", "First Floor"}) {
        for (const Landing& l : landings()) {
            load(scene);
            openLocks();
            SceneObject& f = find("c5");
            drop(f, l.onto);
            EXPECT_EQ(parentOf(f), l.holder) << scene << ": dropped onto " << l.onto;
            EXPECT_EQ(errors(), 0u) << lastLine();
        }
    }
}

TEST_F(FloorSceneDrop, RidesTakeTheFigureOutOfViewAndShowTheirDouble) {
    struct Case {
        const char* onto;
        const char* rideDouble;
    };
    for (const Case& c : {Case{"slide", "slide ride 2"}, Case{"slide1", "slide1 ride"}, Case{"slide2", "slide2 ride"},
                          Case{"slide3", "slide3 ride"}, Case{"trampoline", "trampoline ride"}}) {
        load("Ground Floor");
        openLocks();
        SceneObject& f = find("c5");
        Vec3 p = find(c.onto).worldPosition();
        dragTo(f, p.x, p.y + kDropHeight);
        eng->run(0.5);
        SCOPED_TRACE(c.onto);
        EXPECT_FALSE(f.activeSelf());
        EXPECT_TRUE(find(c.rideDouble).activeSelf());
        // Back in view after the ride, the figure falls to the floor.
        eng->run(10);
        EXPECT_TRUE(f.activeSelf());
        EXPECT_FALSE(find(c.rideDouble).activeSelf());
        EXPECT_LT(f.worldPosition().y, -3.3f);
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

// A figure let go over a locked ride stands on the lock's lid; when the lock goes, it falls onto the ride.
TEST_F(FloorSceneDrop, ALockedRideTakesNoFigureUntilItsLockOpens) {
    struct Case {
        const char* lock;
        const char* ride;
        bool hidesTheFigure;  // a ride hides the figure; the studio seats it
    };
    for (const Case& c : {Case{"lock trampoline", "trampoline", true}, Case{"lock studio", "Studio", false}}) {
        SCOPED_TRACE(c.ride);
        load("Ground Floor");
        SceneObject& f = find("c5");
        drop(f, c.ride);
        EXPECT_TRUE(f.activeSelf());
        EXPECT_EQ(parentOf(f), "figures");
        EXPECT_FALSE(find("trampoline ride").activeSelf());
        EXPECT_FALSE(find("photo").activeSelf());

        find(c.lock).hide();
        eng->run(1);
        if (c.hidesTheFigure) {
            EXPECT_FALSE(f.activeSelf());
            EXPECT_TRUE(find("trampoline ride").activeSelf());
        } else {
            EXPECT_EQ(parentOf(f), "Studio");
            EXPECT_TRUE(find("photo").activeSelf());
        }
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

TEST_F(FloorSceneDrop, FigureFallsThroughThePassThroughThingsToTheFloor) {
    for (const char* thing : {"pillar", "suitcase", "finish flag", "snack"}) {
        load("Ground Floor");
        SceneObject& f = find("c5");
        drop(f, thing);
        SCOPED_TRACE(thing);
        // Still under "figures" means that the thing did not take the figure as a holder would;
        // the height check then rules out that it merely stopped on top.
        EXPECT_EQ(parentOf(f), "figures");
        EXPECT_LT(f.worldPosition().y, -3.3f);  // standing on the thing would leave it at -2.5
    }
}

TEST_F(FloorSceneDrop, SecondFigureAboveAnOccupiedSeatFallsThroughUntilTheSeatIsFree) {
    SceneObject& a = find("c1");
    SceneObject& b = find("c2");
    drop(a, "chair7");
    ASSERT_EQ(parentOf(a), "chair7");
    drop(b, "chair7");
    EXPECT_EQ(parentOf(b), "figures");
    EXPECT_LT(b.worldPosition().y, -3.3f);

    // Carrying the first figure away frees the seat, and the wait lets it settle before the second
    // is dropped from above again.
    dragTo(a, -8, -2);
    eng->run(1.5);
    drop(b, "chair7");
    EXPECT_EQ(parentOf(b), "chair7");
}

TEST_F(FloorSceneDrop, SeesawTiltsForTheFirstFigureAndRocksForTheSecond) {
    SceneObject& beam = find("seesaw beam");
    drop(find("c1"), "side1");
    // With one figure the beam is turned to a fixed angle while its Animator is off, so an exact
    // comparison works. The second figure switches the Animator on, after which the angle is no
    // longer a fixed value to test.
    EXPECT_EQ(beam.localRotation(), 20);
    EXPECT_FALSE(beam.getComponent<engine::Animator>()->enabled());
    drop(find("c2"), "side2");
    EXPECT_EQ(parentOf(find("c2")), "side2");
    EXPECT_TRUE(beam.getComponent<engine::Animator>()->enabled());
}

TEST_F(FloorSceneDrop, FlightPadSendsTheFigureToSelection) {
    SceneObject& f = find("c9");
    drop(f, "jump");
    EXPECT_EQ(game::StaticVariable::characterName.get(), "c9");
    EXPECT_TRUE(find("flying figure").activeSelf());
    EXPECT_EQ(parentOf(f), "figures");
    eng->run(30);
    EXPECT_EQ(eng->sceneName(), "Selection");
}

using FloorSceneRoad = FloorSceneFixture;

TEST_F(FloorSceneRoad, EachFloorsLiftPadLeadsAwayWhereverOverTheCabinTheFigureIsLetGo) {
    struct Case {
        const char* scene;
        const char* pad;
        const char* otherPad;
        const char* next;
    };
    for (const Case& c : {Case{"Ground Floor", "1st portion", "down", "First Floor"},
                          Case{"First Floor", "down", "1st portion", "Ground Floor"}}) {
        for (float across : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {  // from the cabin's left edge to its right
            SCOPED_TRACE(std::string(c.scene) + ", let go at " + std::to_string(across) + " of the cabin's half");
            load(c.scene);
            // Each floor has just its own pad, so the figure cannot leave by the other floor's
            // route.
            EXPECT_TRUE(eng->find(c.otherPad, false).empty());
            SceneObject& cabin = find("lift cabin");
            // The collider size is in local units and the scale turns it into world units. A width
            // of 4 at scale 0.5 gives a half of 1, so `across` at -0.5 lets go 0.5 left of the
            // pad.
            float half = cabin.getComponent<engine::BoxCollider>()->size.x / 2 * cabin.worldScale().x;
            Vec3 at = find(c.pad).worldPosition();
            SceneObject& f = find("c3");
            dragTo(f, at.x + across * half, at.y + kDropHeight);
            eng->run(1.5);
            EXPECT_EQ(parentOf(f), "lift cabin");
            std::size_t named = 0;
            // Each comparison adds 0 or 1, so this counts the log entries that are exactly "c3".
            // One entry means the touch was handled a single time, wherever over the cabin the
            // figure came down.
            for (const auto& e : eng->log().entries()) named += e.text == "c3";
            EXPECT_EQ(named, 1u);
            eng->run(3);
            EXPECT_EQ(eng->sceneName(), c.next);
            // Looked up anew because `f` belonged to the floor that has just been replaced.
            EXPECT_EQ(parentOf(find("c3")), "arrival lift");
            EXPECT_EQ(errors(), 0u) << lastLine();
        }
    }
}

TEST_F(FloorSceneRoad, C3RidesUpAndArrivesInTheArrivalLiftThenRidesDown) {
    drop(find("c3"), "1st portion");
    EXPECT_EQ(parentOf(find("c3")), "lift cabin");
    EXPECT_TRUE(eng->log().contains("c3"));
    eng->run(3);
    ASSERT_EQ(eng->sceneName(), "First Floor");

    SceneObject& arrived = find("c3");
    EXPECT_EQ(parentOf(arrived), "arrival lift");
    EXPECT_EQ(arrived.localScale().x, 0.8f);
    EXPECT_TRUE(find("arrival lift").getComponent<engine::Animator>()->enabled());
    // The figure's Character is off while the arrival lift plays and on again three seconds later,
    // so the drop onto "down" has to wait for that.
    EXPECT_FALSE(arrived.getComponent<game::Character>()->enabled());
    eng->run(3);
    EXPECT_TRUE(arrived.getComponent<game::Character>()->enabled());

    drop(arrived, "down");
    EXPECT_EQ(parentOf(arrived), "lift cabin");
    eng->run(3);
    // The way down ends as the way up did, with c3 in the arrival lift of the floor it reaches.
    ASSERT_EQ(eng->sceneName(), "Ground Floor");
    EXPECT_EQ(parentOf(find("c3")), "arrival lift");
    EXPECT_EQ(errors(), 0u) << lastLine();
}

}  // namespace
}  // namespace floor_scene_test
