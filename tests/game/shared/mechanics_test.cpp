/*
 * Tries the small rules shared by the game scripts: clamping, pointer following, showing one of a
 * set, click dispatch, timed calls, counters and the holder guard. Tests that need objects run on
 * the fixture's engine, which holds just a camera at first; the pure number helpers use none.
 * Objects are created by the engine and tests hold references to them, so the engine must outlive
 * those references.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "game/shared/mechanics.h"
#include "platform/platform.h"

using namespace engine;

namespace {

struct MechanicsFixture : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so engine must stay above this one.
    // The camera's z of -10 is what puts depth 100 at world z 90 below.
    SceneObject& cam = [this]() -> SceneObject& {
        auto& c = engine.createObject("Main Camera");
        c.setLocalPosition({0, 0, -10});
        c.addComponent<Camera>();
        return c;
    }();
};

// Shows itself again from a timed call, the way ride rules bring a hidden figure back.
class Comeback : public Component {
public:
    void HideAndAskBack() {
        object().hide();
        // The call is set up after the object is hidden, and by method name, so the name must
        // match the one registered in describe().
        invoke("ShowAgain", 2.0);
    }
    void ShowAgain() { object().show(); }
    static void describe(ClassInfo<Comeback>& c) {
        c.method("HideAndAskBack", &Comeback::HideAndAskBack).method("ShowAgain", &Comeback::ShowAgain);
    }
};

}  // namespace

TEST(MechanicsClamp, ValuesOnTheBoundsStayAndOthersClampLowThenHigh) {
    struct Case {
        float v, lo, hi, want;
    };
    // 1.5000001f is the nearest float above 1.5, so the last row tests the smallest possible step
    // over the bound.
    const Case cases[] = {
        {-9.0f, -9, 9, -9.0f},  // exactly on the low bound
        {9.0f, -9, 9, 9.0f},    // exactly on the high bound
        {-9.5f, -9, 9, -9.0f}, {12.0f, -9, 9, 9.0f}, {0.25f, -4, 1.5f, 0.25f}, {1.5000001f, -4, 1.5f, 1.5f},
    };
    // Compared exactly, since a clamp returns either the value or a bound and does no rounding.
    for (const auto& c : cases) EXPECT_EQ(game::clampAxis(c.v, c.lo, c.hi), c.want) << c.v;
}

TEST_F(MechanicsFixture, ClampKeepsZAndClampsXThenY) {
    auto& fig = engine.createObject("fig");
    fig.setWorldPosition({20, -7, 90});
    // The box is given as low x, high x, low y, high y. So 20 comes down to 9, -7 comes up to -4
    // and z stays 90.
    game::clampToBox(fig, {-9, 9, -4, 1.5f});
    EXPECT_EQ(fig.worldPosition(), (Vec3{9, -4, 90}));
}

TEST_F(MechanicsFixture, PointerFollowingPutsTheOriginUnderThePointerAtDepth100) {
    auto& parent = engine.createObject("layer");
    // A moved and scaled parent shows that the result is set in world space: world (1, 0) here
    // means local (-1, -0.5).
    parent.setLocalPosition({3, 1, 0});
    parent.setLocalScale(2);
    auto& fig = engine.createObject("fig", &parent);
    fig.setLocalPosition({5, 5, 0});  // grabbed far off-centre: no offset is kept
    // 640, 384 is the middle of a 1280x768 screen, and about 66.67 pixels make one world unit, so
    // the figure's origin must land at x 1, y 0.
    engine.pointerDown({640 + 66.6667f, 384});
    engine.tick(1.0 / 60);
    game::followPointer(fig);
    Vec3 w = fig.worldPosition();
    EXPECT_NEAR(w.x, 1.0f, 1e-3);
    EXPECT_NEAR(w.y, 0.0f, 1e-3);
    EXPECT_NEAR(w.z, 90.0f, 1e-3);
}

TEST_F(MechanicsFixture, ShowOneShowsExactlyOneOfTheSet) {
    std::vector<Ref<SceneObject>> faces;
    for (const char* n : {"f1", "f2", "f3"}) faces.emplace_back(engine.createObject(n).shared_from_this());
    RefList<SceneObject> set(faces);
    game::showOne(set, 1);
    EXPECT_FALSE(faces[0]->activeSelf());
    EXPECT_TRUE(faces[1]->activeSelf());
    EXPECT_FALSE(faces[2]->activeSelf());
    // Index 3 is one past the end of three entries; it must throw rather than read outside the
    // list.
    EXPECT_THROW(set[3], MissingReference);
}

// There are two families of helpers. The "Is" ones throw when nothing is selected, while the
// "Matches" ones answer false; with a selection both compare exactly, including case.
TEST_F(MechanicsFixture, ClickDispatchReadsTheSelectedNameExactly) {
    auto& host = engine.createObject("host");
    // The component sits on "host", so a match with "Button" proves that the selected object's
    // name is read and not the component's own.
    auto& c = host.addComponent<Animator>();
    EXPECT_THROW(game::selectedIs(c, "Button"), MissingReference);  // nothing selected: the click changes nothing
    EXPECT_FALSE(game::selectedNameMatches(c, "Button"));           // or matches no entry, where that is the rule
    EXPECT_FALSE(game::selectedTagMatches(c, "Untagged"));
    auto& btn = engine.createObject("Button");
    btn.setTag("up");
    engine.setSelected(&btn);
    EXPECT_TRUE(game::selectedIs(c, "Button"));
    EXPECT_FALSE(game::selectedIs(c, "button"));
    EXPECT_TRUE(game::selectedTagIs(c, "up"));
    EXPECT_TRUE(game::selectedNameMatches(c, "Button"));
    EXPECT_TRUE(game::selectedTagMatches(c, "up"));
}

TEST_F(MechanicsFixture, TimedCallAfterHidingStillRunsAndShowsTheObject) {
    // Static, so the registry outlives the engine that is given its address. The fixture's engine
    // is not used because it was not given the Comeback class.
    static Registry reg = [] {
        Registry r;
        registerEngineClasses(r);
        r.add<Comeback>("Comeback");
        return r;
    }();
    Engine e(nullptr, &reg);
    auto& fig = e.createObject("fig");
    auto& c = fig.addComponent<Comeback>();
    c.HideAndAskBack();
    // The call is due at 2.0 seconds: 1.9 is just before it, and 0.2 more reaches 2.1.
    e.run(1.9);
    EXPECT_FALSE(fig.activeInHierarchy());
    e.run(0.2);
    EXPECT_TRUE(fig.activeInHierarchy());
}

TEST_F(MechanicsFixture, ScreenModeIs1280x768FullScreen) {
    auto& o = engine.createObject("o");
    auto& c = o.addComponent<Animator>();
    game::requestScreenMode(c);
    // A repeated request is not merged with the first, so two entries are expected.
    game::requestScreenMode(c);
    const auto& modes = engine.platform().device.screenModeRequests();
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0], (platform::ScreenMode{1280, 768, true}));
}

// Adding one to the largest int is undefined for a signed type, so the helper has to define the
// wrap itself.
TEST(MechanicsCounter, RaisingTheLargestCounterWrapsRound) {
    EXPECT_EQ(game::raiseCounter(0), 1);
    EXPECT_EQ(game::raiseCounter(-1), 0);
    EXPECT_EQ(game::raiseCounter(std::numeric_limits<int>::max()), std::numeric_limits<int>::min());
}

// There is no stop at zero: 0 goes to -1, and the smallest int wraps to the largest.
TEST(MechanicsCounter, LoweringTheSmallestCounterWrapsRound) {
    EXPECT_EQ(game::lowerCounter(1), 0);
    EXPECT_EQ(game::lowerCounter(0), -1);
    EXPECT_EQ(game::lowerCounter(std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
}

TEST_F(MechanicsFixture, HolderGuardClosesAHolderThatHoldsExactlyOne) {
    auto& seat = engine.createObject("seat");
    auto& collider = seat.addComponent<BoxCollider>();
    Ref<SceneObject> holder(seat.shared_from_this());
    EXPECT_FALSE(game::holderGuard(holder));  // empty: stays open
    EXPECT_TRUE(collider.enabled());
    engine.createObject("a", &seat);
    EXPECT_TRUE(game::holderGuard(holder));
    EXPECT_FALSE(collider.enabled());
    // Switched on again by hand, so that the next check can tell a guard that leaves the collider
    // alone from one that closes it.
    collider.setEnabled(true);
    engine.createObject("b", &seat);
    EXPECT_FALSE(game::holderGuard(holder));  // two children: left as it is
    EXPECT_TRUE(collider.enabled());
}
