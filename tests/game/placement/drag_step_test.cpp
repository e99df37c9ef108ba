// The drag step of `drag`: pointer following, the world boxes, and the carry state of each kind.
#include "drag_fixture.h"

namespace drag_test {
namespace {

using DragStep = DragFixture;

// Each case rebuilds the scene, sends one drag event and checks where the object is held. Names
// outside `c1` to `c12` and `bag1` to `bag4`, such as `c13` or `Bag1`, must land on the pointer
// itself, even beyond the edges.
TEST_F(DragStep, OnlyFiguresAndBagsAreHeldInsideTheirWorldBoxes) {
    struct Case {
        const char* name;
        float px, py;  // pointer, world units
        float x, y;    // where the object is held
    };
    // Both boxes span x from -7.5 to 7.5 and end at y 1.0, but the bags' box reaches lower:
    // pointer (-9, -5) holds `c1` at (-7.5, -3.5) and `bag1` at (-7.5, -4.0). The y of -3.8 for
    // `bag2` lies inside its box and would be outside a figure's.
    const Case cases[] = {
        {"c1", -9, -5, -7.5f, -3.5f}, {"c12", 9, 3, 7.5f, 1.0f},
        {"c5", 2, 1.5f, 2, 1.0f},     {"c3", 7.5f, -3.5f, 7.5f, -3.5f},
        {"c7", -7.5f, 1, -7.5f, 1},   {"bag1", -9, -5, -7.5f, -4.0f},
        {"bag4", 9, 3, 7.5f, 1.0f},   {"bag2", 1, -3.8f, 1, -3.8f},
        {"f1", -9, -5, -9, -5},       {"f2", 9, 3, 9, 3},
        {"btic", -9, -5, -9, -5},     {"cup1", -9, -5, -9, -5},
        {"d4", 9, 3, 9, 3},           {"orange can", -9, -5, -9, -5},
        {"sugar", 9, 3, 9, 3},        {"c13", -9, -5, -9, -5},
        {"Bag1", -9, -5, -9, -5},
    };
    for (const Case& c : cases) {
        build();
        SceneObject& o = item(c.name);
        SCOPED_TRACE(c.name);
        dragTo(o, c.px, c.py);
        // Only z is compared with this position, because x and y may be held at an edge. Holding
        // must not change the depth, hence the exact comparison.
        const Vec3 followed = eng->mainCamera()->screenToWorld(screenOf(c.px, c.py), 100);
        EXPECT_NEAR(o.worldPosition().x, c.x, 1e-4f);
        EXPECT_NEAR(o.worldPosition().y, c.y, 1e-4f);
        EXPECT_EQ(o.worldPosition().z, followed.z);
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
    // The pointer moving on past the edge keeps the figure on it.
    build();
    SceneObject& f = item("c2");
    dragTo(f, -20, 9);
    moveTo(-30, 12);
    EXPECT_NEAR(f.worldPosition().x, -7.5f, 1e-5f);
    EXPECT_NEAR(f.worldPosition().y, 1.0f, 1e-5f);
}

TEST_F(DragStep, EveryDragEventMovesTheOriginUnderThePointerWithNoGrabOffset) {
    SceneObject& cup = item("cup3");
    Vec3 start = cup.worldPosition();
    // The box is 30 local units wide, 0.3 in world units, so a press 0.1 off the centre still hits
    // it. If the drag kept that offset, the first move would leave the cup at (1.9, 2.1) instead
    // of (2, 2).
    eng->pointerDown(screenOf(start.x + 0.1f, start.y - 0.1f));  // grabbed off-centre
    moveTo(2, 2);
    expectNear(cup.worldPosition(), {2, 2, 0});
    moveTo(-1, 0.5f);
    expectNear(cup.worldPosition(), {-1, 0.5f, 0});
}

TEST_F(DragStep, FigureCarryStateTakesItOutOfItsSeatAndHidesTheOverlays) {
    SceneObject& f = item("c4");
    // The fixture hides these overlays; unless they are shown first, the checks below would pass
    // without the drag doing anything.
    for (const char* overlay : {"layer", "leftlayer", "rightlayer"}) at(overlay).show();
    // With the hands of figures 3, 4 and 5 all switched off, dragging `c4` must turn on `i4` and
    // `i4a` alone; the neighbours would reveal a wrong index.
    for (int n : {3, 4, 5})
        for (bool second : {false, true}) at(hand(n, second)).getComponent<BoxCollider>()->setEnabled(false);
    f.getComponent<BoxCollider>()->setEnabled(false);
    body(f).setBodyType(engine::BodyType::Kinematic);
    body(f).setConstraints(engine::Constraints::FreezeAll);

    dragTo(f, 1, 0);

    EXPECT_EQ(f.parent(), &at("parent"));
    for (const char* overlay : {"layer", "leftlayer", "rightlayer"}) EXPECT_FALSE(at(overlay).activeSelf()) << overlay;
    EXPECT_EQ(body(f).gravityScale(), 0);
    EXPECT_TRUE(boxOn(f));
    EXPECT_TRUE(boxOn(at("i4")));
    EXPECT_TRUE(boxOn(at("i4a")));
    for (const char* other : {"i3", "i3a", "i5", "i5a"}) EXPECT_FALSE(boxOn(at(other))) << other;
    // Body type and constraints are the scene's, never the drag's.
    EXPECT_EQ(body(f).bodyType(), engine::BodyType::Kinematic);
    EXPECT_EQ(body(f).constraints(), engine::Constraints::FreezeAll);
}

// The scale 0.7 is set under the old parent, then the new parent keeps the world scale: the first
// drag event from another parent leaves a scale of its own, and from then on it is 0.7.
TEST_F(DragStep, FigureScaleComesBeforeItsNewParent) {
    struct Case {
        const char* from;  // slot of the figure's parent before the drag, or "" for the scene's world
        float firstScale;
    };
    // world 0.01, `parent` 0.007, `tableparent` 0.014 world units per local unit.
    for (const Case& c : {Case{"", 1.0f}, Case{"tableparent", 1.4f}, Case{"parent", 0.7f}}) {
        build();
        SceneObject& f = item("c9", *c.from ? &at(c.from) : nullptr);
        // A scale of 3 shows that the drag replaces the old scale and does not multiply it.
        f.setLocalScale(3);
        SCOPED_TRACE(*c.from ? c.from : "world");
        dragTo(f, 0, 0);
        // Under the world, 0.7 * 0.01 is 0.007 world units, which is 1.0 under `parent`; from
        // `tableparent`, 0.7 * 0.014 is 0.0098, which becomes 1.4. On the next event the parent is
        // already the right one, so nothing is converted and 0.7 stays.
        EXPECT_NEAR(f.localScale().x, c.firstScale, 1e-5f);
        moveTo(1, 0);
        EXPECT_EQ(f.localScale(), (Vec3{0.7f, 0.7f, 0.7f}));
        EXPECT_EQ(f.parent(), &at("parent"));
    }
}

TEST_F(DragStep, BagCarryStateUnfreezesItUnderTheBagLayerAndOpensTheMachine) {
    // Holder 6 is turned by 42 degrees and scaled by 1.1, so the bag starts with a world scale of
    // 0.011. The new parent must preserve that scale, while the local rotation is reset to 0 and
    // not converted.
    SceneObject& bag = item("bag3", &holder(6));
    bag.setLocalRotation(40);
    const float worldScale = bag.worldScale().x;
    bag.getComponent<BoxCollider>()->setEnabled(false);
    body(bag).setBodyType(engine::BodyType::Kinematic);
    body(bag).setConstraints(engine::Constraints::FreezeAll);
    at("chckmachine").getComponent<BoxCollider>()->setEnabled(false);

    dragTo(bag, 0, -1);

    EXPECT_TRUE(boxOn(bag));
    EXPECT_EQ(bag.parent(), &at("bagsparent"));
    EXPECT_EQ(bag.localRotation(), 0);
    EXPECT_NEAR(bag.worldScale().x, worldScale, 1e-6f);
    EXPECT_EQ(body(bag).bodyType(), engine::BodyType::Dynamic);
    EXPECT_TRUE(boxOn(at("chckmachine")));
    EXPECT_EQ(body(bag).constraints(), engine::Constraints::FreezeRotation);
    EXPECT_EQ(body(bag).gravityScale(), 0);
}

// Flowers and tickets stay under the holder of the hand they were taken from while carried.
TEST_F(DragStep, FlowersAndTicketsKeepTheirParentWhileCarried) {
    for (const char* name : {"f1", "f2", "f7", "btic", "rtic", "gtic"}) {
        build();
        SceneObject& o = item(name, &holder(3));
        o.setLocalRotation(25);
        o.getComponent<BoxCollider>()->setEnabled(false);
        body(o).setBodyType(engine::BodyType::Kinematic);
        body(o).setConstraints(engine::Constraints::FreezeAll);
        // The second letter tells these six names apart: `t` in the tickets, a digit in the
        // flowers. Only tickets are turned straight; a flower keeps its 25 degrees under the
        // holder.
        const bool ticket = name[1] == 't';

        dragTo(o, 2, 3);

        SCOPED_TRACE(name);
        EXPECT_EQ(o.parent(), &holder(3));
        EXPECT_EQ(o.localRotation(), ticket ? 0 : 25);
        EXPECT_EQ(body(o).bodyType(), engine::BodyType::Dynamic);
        EXPECT_TRUE(boxOn(o));
        EXPECT_EQ(body(o).constraints(), engine::Constraints::FreezeRotation);
        EXPECT_EQ(body(o).gravityScale(), 0);
    }
}

TEST_F(DragStep, TicketStopsOnlyItsOwnAnimatorAndShowsItsImageWhole) {
    struct Case {
        const char* ticket;
        const char* animator;
    };
    for (const Case& c : {Case{"btic", "blu"}, Case{"rtic", "red"}, Case{"gtic", "gren"}}) {
        build();
        SceneObject& t = item(c.ticket);
        auto image = t.getComponent<engine::Image>();
        // Amount and type are both moved away from the expected values, so resetting only one of
        // them fails the test.
        image->fillAmount = 0.25f;
        image->setType(engine::ImageType::Filled);
        dragTo(t, 0, 2);
        SCOPED_TRACE(c.ticket);
        for (const char* a : {"blu", "red", "gren"})
            EXPECT_EQ(animator(a).enabled(), a != std::string(c.animator)) << a;
        EXPECT_EQ(image->fillAmount, 1.0f);
        EXPECT_EQ(image->type(), engine::ImageType::Simple);
    }
}

TEST_F(DragStep, CupsAndSweetsGoUnderTheirLayersAndOnlyD1IsScaled) {
    struct Case {
        const char* name;
        const char* layer;
        bool scaledToOne;
    };
    for (const Case& c : {Case{"cup1", "cupsparent", false}, Case{"cup5", "cupsparent", false},
                          Case{"d1", "sweetsparent", true}, Case{"d2", "sweetsparent", false}}) {
        build();
        SceneObject& o = item(c.name, &holder(2));
        o.setLocalRotation(30);
        // Holder 2 has scale 0.7, so the object starts at 0.01 * 0.7 * 2 = 0.014 in world units,
        // which three of the cases must keep. For `d1` the scale of 1 has to be set after the new
        // parent: set before, it would come out as 0.7.
        o.setLocalScale(2);
        const float worldScale = o.worldScale().x;
        o.getComponent<BoxCollider>()->setEnabled(false);
        body(o).setBodyType(engine::BodyType::Kinematic);
        body(o).setConstraints(engine::Constraints::FreezeAll);
        // The value 0.5 is neither the 1 of an untouched body nor the 0 that other kinds are given
        // while carried, so any write to it shows.
        body(o).setGravityScale(0.5f);

        dragTo(o, -2, 2);

        SCOPED_TRACE(c.name);
        EXPECT_TRUE(boxOn(o));
        EXPECT_EQ(o.parent(), &at(c.layer));
        EXPECT_EQ(o.localRotation(), 0);
        EXPECT_EQ(body(o).bodyType(), engine::BodyType::Dynamic);
        if (c.scaledToOne)
            EXPECT_EQ(o.localScale(), (Vec3{1, 1, 1}));
        else
            EXPECT_NEAR(o.worldScale().x, worldScale, 1e-6f);
        // Cups and sweets keep the constraints and gravity the scene gave them.
        EXPECT_EQ(body(o).constraints(), engine::Constraints::FreezeAll);
        EXPECT_EQ(body(o).gravityScale(), 0.5f);
    }
}

TEST_F(DragStep, ObjectsOfNoKindOnlyFollowThePointer) {
    // Several of these are near misses of real kinds: a number past the last figure, a capital
    // letter, a missing digit, a trailing space. Names must match exactly to get a carry state.
    for (const char* name : {"orange can", "cola can", "sugar", "c13", "Bag1", "cup", "D1", "f1 "}) {
        build();
        SceneObject& o = item(name, &holder(1));
        o.setLocalRotation(15);
        o.getComponent<BoxCollider>()->setEnabled(false);
        body(o).setGravityScale(1);
        dragTo(o, 3, -2);
        SCOPED_TRACE(name);
        expectNear(o.worldPosition(), {3, -2, 0});
        EXPECT_EQ(o.parent(), &holder(1));
        EXPECT_EQ(o.localRotation(), 15);
        EXPECT_FALSE(boxOn(o));
        EXPECT_EQ(body(o).gravityScale(), 1);
        EXPECT_EQ(body(o).constraints(), 0);
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

// The fault ends the drag step at the step that reads the slot; the pointer following before it
// stays done, and gravity shows whether the steps after it ran (each kind's carry sets it late).
TEST_F(DragStep, AnEmptySlotIsOneLoggedFaultAndEndsTheStepThere) {
    struct Case {
        const char* name;
        const char* slot;
        float gravityAfter;
    };
    const Case cases[] = {
        {"c3", "parent", 0.5f},  {"c3", "layer", 0.5f},        {"c3", "i3a", 0},
        {"c3", "rightlayer", 0}, {"bag1", "bagsparent", 0.5f}, {"bag4", "chckmachine", 0.5f},
        {"bag2", "RB", 0.5f},    {"f6", "RB", 0.5f},           {"gtic", "gren", 0.5f},
        {"btic", "RB", 0.5f},    {"cup2", "cupsparent", 0.5f}, {"d1", "sweetsparent", 0.5f},
    };
    for (const Case& c : cases) {
        build();
        SceneObject& o = item(c.name);
        SCOPED_TRACE(std::string(c.name) + " without " + c.slot);
        body(o).setGravityScale(0.5f);
        emptySlot(o, c.slot);
        dragTo(o, 1, -0.5f);
        EXPECT_EQ(errors(), 1u);
        EXPECT_NE(lastLine().find(std::string("'") + c.slot + "'"), std::string::npos) << lastLine();
        expectNear(o.worldPosition(), {1, -0.5f, 0});
        EXPECT_EQ(body(o).gravityScale(), c.gravityAfter);
    }
}

TEST_F(DragStep, FirstFrameAsksForTheScreenModeAndRecordsTheStartPosition) {
    SceneObject& can = item("cola can");
    EXPECT_GE(eng->platform().device.screenModeRequests().size(), 1u);
    const auto& last = eng->platform().device.screenModeRequests().back();
    EXPECT_EQ(last.width, 1280);
    EXPECT_EQ(last.height, 768);
    EXPECT_TRUE(last.fullScreen);
    Vec3 start = can.worldPosition();
    carry(can, 4, 4);
    // The zero tolerance demands that the release restores the recorded position itself, without
    // rounding from a conversion.
    expectNear(can.worldPosition(), start, 0);
}

}  // namespace
}  // namespace drag_test
