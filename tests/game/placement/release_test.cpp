// The release of `drag` by kind, and the home return of cups, sweets, cans and sugar.
#include "drag_fixture.h"

namespace drag_test {
namespace {

using Release = DragFixture;

TEST_F(Release, FallingKindsGetGravityAndTheirColliderBack) {
    struct Case {
        const char* name;
        const char* parentAfter;  // slot, or "" for where the carry left it
        bool rotationReset;
        bool colliderOn;  // a figure's release leaves its collider alone
    };
    const Case cases[] = {
        {"btic", "", false, true},           {"gtic", "", false, true},         {"f1", "flowertable", true, true},
        {"f2", "flowertable", true, true},   {"f5", "flowertable", true, true}, {"f8", "flowertable", true, true},
        {"bag2", "bagsparent", false, true}, {"c6", "parent", false, false},
    };
    for (const Case& c : cases) {
        build();
        SceneObject& o = item(c.name, &holder(5));
        dragTo(o, 1, 0.5f);
        o.setLocalRotation(17);
        o.getComponent<BoxCollider>()->setEnabled(false);
        release();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(o.parent(), *c.parentAfter ? &at(c.parentAfter) : &holder(5));
        EXPECT_EQ(o.localRotation(), c.rotationReset ? 0 : 17);
        EXPECT_EQ(boxOn(o), c.colliderOn);
        EXPECT_EQ(body(o).gravityScale(), 1);
        expectNear(o.worldPosition(), {1, 0.5f, 0});
    }
}

TEST_F(Release, BagReleaseClosesTheCheckMachine) {
    SceneObject& bag = item("bag4");
    dragTo(bag, 0, 0);
    EXPECT_TRUE(boxOn(at("chckmachine")));
    release();
    EXPECT_FALSE(boxOn(at("chckmachine")));
    EXPECT_EQ(body(bag).constraints(), engine::Constraints::FreezeRotation);
    EXPECT_EQ(body(bag).bodyType(), engine::BodyType::Dynamic);
}

TEST_F(Release, FigureReleaseHidesTheStudioOverlaysAndLeavesTheTableOverlay) {
    SceneObject& f = item("c11");
    dragTo(f, 0, 0);
    for (const char* overlay : {"layer", "leftlayer", "rightlayer"}) at(overlay).show();
    release();
    EXPECT_TRUE(at("layer").activeSelf());
    EXPECT_FALSE(at("leftlayer").activeSelf());
    EXPECT_FALSE(at("rightlayer").activeSelf());
    EXPECT_EQ(body(f).gravityScale(), 1);
    EXPECT_EQ(f.parent(), &at("parent"));
}

TEST_F(Release, HomeReturnGoesBackToTheFirstFramePositionEveryTime) {
    struct Case {
        const char* name;
        const char* layer;  // where the carry put it, and where it stays
        bool colliderOff;
    };
    for (const Case& c : {Case{"cup2", "cupsparent", true}, Case{"d3", "sweetsparent", true},
                          Case{"orange can", "", false}, Case{"sugar", "", false}}) {
        build();
        SceneObject& o = item(c.name, nullptr, 2.5f);  // the carry takes it to the pointer's depth, 0
        const Vec3 start = o.worldPosition();
        SCOPED_TRACE(c.name);
        for (Vec2 to : {Vec2{3, 2}, Vec2{-4, 1}}) {
            carry(o, to.x, to.y);
            expectNear(o.worldPosition(), start);
            EXPECT_EQ(o.parent(), *c.layer ? &at(c.layer) : world);
            EXPECT_EQ(boxOn(o), !c.colliderOff);
            EXPECT_EQ(body(o).gravityScale(), 1);  // the scene's, untouched
        }
    }
}

// The fault ends the release at the step that reads the slot: gravity shows whether the steps
// after it ran (a figure's release sets it first).
TEST_F(Release, AnEmptySlotIsOneLoggedFaultAndEndsTheReleaseThere) {
    struct Case {
        const char* name;
        const char* slot;
        float gravityAfter;
    };
    for (const Case& c : {Case{"c7", "leftlayer", 1}, Case{"c7", "rightlayer", 1}, Case{"f3", "flowertable", 0.5f},
                          Case{"f1", "flowertable", 0.5f}, Case{"bag3", "chckmachine", 0.5f}}) {
        build();
        SceneObject& o = item(c.name);
        SCOPED_TRACE(std::string(c.name) + " without " + c.slot);
        dragTo(o, 1, 0.5f);
        body(o).setGravityScale(0.5f);
        emptySlot(o, c.slot);
        release();
        EXPECT_EQ(errors(), 1u);
        EXPECT_NE(lastLine().find(std::string("'") + c.slot + "'"), std::string::npos) << lastLine();
        EXPECT_EQ(body(o).gravityScale(), c.gravityAfter);
    }
}

TEST_F(Release, SweetD1GoesHomeAtScaleOneAndTheOthersAtTheirOwn) {
    SceneObject& d1 = item("d1");
    SceneObject& d3 = item("d3");
    const Vec3 home1 = d1.worldPosition(), home3 = d3.worldPosition();
    for (SceneObject* d : {&d1, &d3}) {
        dragTo(*d, 2, 2);
        d->setLocalScale(2.5f);
        release();
    }
    expectNear(d1.worldPosition(), home1);
    EXPECT_EQ(d1.localScale(), (Vec3{1, 1, 1}));
    expectNear(d3.worldPosition(), home3);
    EXPECT_EQ(d3.localScale(), (Vec3{2.5f, 2.5f, 2.5f}));
}

TEST_F(Release, ObjectsOfNoKindAreLeftWhereTheCarryLeftThem) {
    SceneObject& o = item("Cup1");
    o.getComponent<BoxCollider>()->setEnabled(false);
    carry(o, -2, -1);
    expectNear(o.worldPosition(), {-2, -1, 0});
    EXPECT_FALSE(boxOn(o));
    EXPECT_EQ(body(o).gravityScale(), 1);
}

// Switching the collider off and on at release makes a fresh contact with what the item lies on;
// "f1" only switches it on, so a touch that began before the release stays as it was.
TEST_F(Release, ColliderOffAndOnAtReleaseTouchesTheHandBelowAfresh) {
    struct Case {
        const char* name;
        bool placed;
    };
    for (const Case& c : {Case{"f5", true}, Case{"f1", false}, Case{"rtic", true}, Case{"bag1", true}}) {
        build();
        SceneObject& hand = at("i5");
        hand.setName("not a hand yet");
        hand.setWorldPosition({0, 0, 0});  // inside the bags' world box
        SceneObject& o = item(c.name);
        const Vec3 p = hand.worldPosition();
        dragTo(o, p.x, p.y);
        eng->tick(1.0 / 60);  // the touch begins while the hand has another name
        hand.setName("i5");
        release();
        eng->tick(1.0 / 60);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(o.parent() == &holder(5), c.placed);
        EXPECT_EQ(dragOf(o).enabled(), !c.placed);
    }
}

}  // namespace
}  // namespace drag_test
