// The lift and flight hand-overs: the figure's name crosses to the next scene, which loads later.
#include "character_fixture.h"

namespace character_test {
namespace {

// Checks how a contact sends a figure's name on and loads another scene after a delay. A test
// touches the figure with a named object, reads the static characterName and the info lines of the
// log at once, then runs the clock to just before and just after the load is due. SetUp has to
// build first, because that restarts the engine and creates the figure that is then renamed to c3.
class CharacterHandOver : public CharacterFixture {
protected:
    void SetUp() override {
        build();
        useEmptyPack();
        fig().setName("c3");
    }
    std::vector<std::string> infoLines() const {
        std::vector<std::string> out;
        for (const auto& e : eng->log().entries())
            if (e.level == engine::LogLevel::Info) out.push_back(e.text);
        return out;
    }
};

TEST_F(CharacterHandOver, LiftTakesTheFigureAndLoadsTheNextFloorFourSecondsLater) {
    struct Case {
        const char* touched;
        const char* scene;
    };
    for (const Case& c : {Case{"1st portion", "First Floor"}, Case{"down", "Ground Floor"}}) {
        SetUp();
        animator("liftch").setEnabled(false);
        touch(fig(), c.touched);

        SCOPED_TRACE(c.touched);
        EXPECT_EQ(fig().parent(), &at("liftch"));
        EXPECT_FALSE(boxOn(at("liftch")));
        EXPECT_TRUE(animator("liftch").enabled());
        EXPECT_EQ(game::StaticVariable::characterName.get(), "c3");
        EXPECT_EQ(infoLines(), std::vector<std::string>{"c3"});
        EXPECT_FALSE(ch().enabled());

        // Paused for good: the pointer no longer moves it.
        Vec3 before = fig().worldPosition();
        dragTo(fig(), 3, -2);
        release();
        EXPECT_EQ(fig().worldPosition(), before);

        eng->run(3.95);
        EXPECT_EQ(eng->sceneName(), "");
        eng->run(0.1);
        EXPECT_EQ(eng->sceneName(), c.scene);
        EXPECT_EQ(game::StaticVariable::characterName.get(), "c3");  // a load keeps it
    }
}

TEST_F(CharacterHandOver, SecondFigureInTheCabinHandsNothingOver) {
    SceneObject& second = addFigure("c7");
    touch(fig(), "1st portion");
    touch(second, "down");
    EXPECT_EQ(second.parent(), &at("liftch"));
    EXPECT_EQ(at("liftch").childCount(), 2u);
    EXPECT_EQ(game::StaticVariable::characterName.get(), "c3");
    EXPECT_TRUE(second.getComponent<Character>()->enabled());
    EXPECT_EQ(infoLines(), std::vector<std::string>{"c3"});
    EXPECT_EQ(eng->pendingTimedCalls(), 1u);
    eng->run(4.05);
    EXPECT_EQ(eng->sceneName(), "First Floor");
}

TEST_F(CharacterHandOver, FlightShowsTheFlightAndLoadsSelectionThirtySecondsLater) {
    touch(fig(), "jump");
    EXPECT_TRUE(at("flyingscene").activeSelf());
    EXPECT_TRUE(at("flyingch").activeSelf());
    EXPECT_EQ(game::StaticVariable::characterName.get(), "c3");
    EXPECT_EQ(infoLines(), std::vector<std::string>{"c3"});
    // Neither snapped, paused nor hidden: it can still be dragged.
    EXPECT_EQ(fig().parent(), layer);
    EXPECT_TRUE(fig().activeSelf());
    EXPECT_TRUE(ch().enabled());
    dragTo(fig(), 2, -1);
    release();
    expectNear(fig().worldPosition(), {2, -1, 0});

    eng->run(29.9);
    EXPECT_EQ(eng->sceneName(), "");
    eng->run(0.2);
    EXPECT_EQ(eng->sceneName(), "Selection");
}

TEST_F(CharacterHandOver, EveryFlightContactRequestsAnotherLoad) {
    touch(fig(), "jump");
    eng->run(10);
    touch(fig(), "jump");
    EXPECT_EQ(eng->pendingTimedCalls(), 2u);
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"c3", "c3"}));
    // This reaches 30.1 s after the first contact but 20.1 s after the second, so it is the first
    // request that loads the scene; a new contact does not postpone it.
    eng->run(20.1);
    EXPECT_EQ(eng->sceneName(), "Selection");
}

TEST_F(CharacterHandOver, LaterDepartureLeavesItsName) {
    SceneObject& flyer = addFigure("c5");
    touch(flyer, "jump");
    touch(fig(), "1st portion");
    EXPECT_EQ(game::StaticVariable::characterName.get(), "c3");
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"c5", "c3"}));
    // The lift's load comes first and the flight's timed call dies with the old scene.
    eng->run(4.05);
    EXPECT_EQ(eng->sceneName(), "First Floor");
    eng->run(27);
    EXPECT_EQ(eng->sceneName(), "First Floor");
}

}  // namespace
}  // namespace character_test
