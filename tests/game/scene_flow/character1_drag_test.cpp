/*
 * Drives the figure with simulated pointer input and checks what a drag does to it and to the
 * scene around it. The tests put state into chosen starting values, send a drag begin and a drag
 * event through the fixture, and read the results back by slot name. The first drag event moves
 * the figure to the drag layer, resets counters, closes an open picker and reopens empty holders;
 * release returns the figure to the home layer. Tests with several full drags release between
 * them, so that each pass goes through the first-event work again.
 */
#include "tests/game/scene_flow/character1_fixture.h"

namespace character1_test {
namespace {

using Character1Drag = Character1Fixture;

TEST_F(Character1Drag, CarryPutsTheFigureUnderTheDragLayerInItsCarriedState) {
    // Rotation, scale, body type and both poses start at values that differ from the carried
    // state, so the checks pass only if the drag itself writes them.
    figure->setLocalRotation(30);
    figure->setLocalScale(1.3f);
    body().setBodyType(engine::BodyType::Kinematic);
    at("sitting").show();
    at("stand").hide();
    // This sibling is already in the drag layer, so the back() check below holds only if the
    // figure is appended as the last child.
    eng->createObject("later sibling", slot["Parent1"]);

    dragTo(screenOf(2, 1));

    EXPECT_EQ(figure->parent(), &at("Parent1"));
    EXPECT_EQ(at("Parent1").children().back().get(), figure);
    EXPECT_FALSE(boxOn(*figure));
    EXPECT_EQ(body().gravityScale(), 0);
    EXPECT_EQ(body().bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(body().constraints(), engine::Constraints::FreezeRotation);
    EXPECT_EQ(figure->localRotation(), 0);
    EXPECT_EQ(figure->localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
    EXPECT_FALSE(at("sitting").activeSelf());
    EXPECT_TRUE(at("stand").activeSelf());
    EXPECT_NEAR(figure->worldPosition().x, 2, 1e-3);
    EXPECT_NEAR(figure->worldPosition().y, 1, 1e-3);
    EXPECT_EQ(errors(), 0u);
}

// The allowed box is x -9 to 9 and y -3.4 to 3.5, so the vertical limits are not symmetric. Each
// axis clamps by itself: screen 1280, 384 is world 9.6, 0 and gives 9, 0.
TEST_F(Character1Drag, PointerFollowingClampsToTheWorldBox) {
    struct Case {
        Vec2 screen;
        float x, y;
    };
    // Screen x 0 is world -9.6, 1280 is 9.6; screen y 0 is world -5.76, 768 is 5.76.
    const Case cases[] = {
        {screenOf(-3, 2), -3, 2},          // inside
        {{0, 0}, -9, -3.4f},               // beyond the low corner
        {{1280, 768}, 9, 3.5f},            // beyond the high corner
        {screenOf(-9, -3.4f), -9, -3.4f},  // exactly on the low bounds
        {screenOf(9, 3.5f), 9, 3.5f},      // exactly on the high bounds
        {{1280, 384}, 9, 0},
        {{640, 0}, 0, -3.4f},
    };
    dragTo(screenOf(0, 0));
    for (const auto& k : cases) {
        moveTo(k.screen);
        EXPECT_NEAR(figure->worldPosition().x, k.x, 1e-3) << k.screen.x << "," << k.screen.y;
        EXPECT_NEAR(figure->worldPosition().y, k.y, 1e-3) << k.screen.x << "," << k.screen.y;
    }
}

TEST_F(Character1Drag, FirstDragEventJumpsTheOriginUnderThePointerWithoutGrabOffset) {
    figure->setWorldPosition({-4, -2, 0});
    // The box is 0.8 by 1.6 in the world, so a press 0.3 right of and 0.5 above the origin still
    // hits the figure. Keeping that offset would end at -3.9, -1.9 instead of -3.6, -1.4.
    eng->pointerDown(screenOf(-3.7f, -1.5f));  // grabbed well off its centre
    eng->pointerMove(screenOf(-3.6f, -1.4f));
    eng->tick(0);
    EXPECT_NEAR(figure->worldPosition().x, -3.6f, 1e-3);
    EXPECT_NEAR(figure->worldPosition().y, -1.4f, 1e-3);
}

// The carry zeroes count through count4 whatever they hold, negative or above 1; count5 keeps its
// value.
TEST_F(Character1Drag, CarryResetsFourCountersButNotTheMainOne) {
    c->count = 1;
    c->count1 = 1;
    c->count2 = 2;
    c->count3 = 7;
    c->count4 = -3;
    c->count5 = 1;
    dragTo(screenOf(0, 0));
    EXPECT_EQ(c->count, 0);
    EXPECT_EQ(c->count1, 0);
    EXPECT_EQ(c->count2, 0);
    EXPECT_EQ(c->count3, 0);
    EXPECT_EQ(c->count4, 0);
    EXPECT_EQ(c->count5, 1);
}

TEST_F(Character1Drag, EmptyHoldersReopenAndOccupiedOnesStayClosed) {
    // The order decides who is occupied. Chairs take indexes 0 to 15, then studio 16, hover1 17,
    // hover2 18, hover3 19 and scaner 20; odd indexes get a child, so studio, hover2 and scaner
    // must reopen while hover1 and hover3 stay closed.
    const std::vector<SceneObject*> holders = [&] {
        std::vector<SceneObject*> h(chairs.begin(), chairs.end());
        for (const char* n : {"studio", "hover1", "hover2", "hover3", "scaner"}) h.push_back(&at(n));
        return h;
    }();
    for (std::size_t i = 0; i < holders.size(); ++i) {
        holders[i]->getComponent<BoxCollider>()->setEnabled(false);
        if (i % 2 == 1) eng->createObject("other figure", holders[i]);
    }
    at("photo").show();

    dragTo(screenOf(0, 0));

    for (std::size_t i = 0; i < holders.size(); ++i) EXPECT_EQ(boxOn(*holders[i]), i % 2 == 0) << holders[i]->name();
}

TEST_F(Character1Drag, TakingAFigureOutOfItsHolderReopensThatHolderAtTheFirstDragEvent) {
    for (const char* name : {"chair4", "studio", "hover board2", "stand"}) {
        // The lookup uses object names: "stand" here is the object in slot scaner, while
        // at("stand") below is the figure's own standing child.
        SceneObject& holder = *eng->find(name);
        // The figure is the holder's only child, so the holder is empty only after the carry has
        // moved the figure away. Testing for empty holders before that step would leave this
        // collider off.
        figure->setParent(&holder);
        holder.getComponent<BoxCollider>()->setEnabled(false);
        at("sitting").show();
        at("photo").show();
        dragTo(screenOf(0, 0));
        EXPECT_TRUE(boxOn(holder)) << name;
        EXPECT_TRUE(at("stand").activeSelf()) << name;
        EXPECT_FALSE(at("photo").activeSelf()) << name;  // the studio is empty either way
        release();
    }
}

TEST_F(Character1Drag, PhotoStaysWhileAnotherFigureIsInTheStudio) {
    eng->createObject("other figure", slot["studio"]);
    at("studio").getComponent<BoxCollider>()->setEnabled(false);
    at("photo").show();
    dragTo(screenOf(0, 0));
    EXPECT_TRUE(at("photo").activeSelf());
    EXPECT_FALSE(boxOn(at("studio")));
}

TEST_F(Character1Drag, DragClosesAnOpenPickerPanel) {
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const std::string panel = "item" + std::to_string(k);
        for (const char* n : {"icon1", "icon2", "icon3", "icon4"}) at(n).getComponent<Button>()->setEnabled(false);
        at("back").show();
        at(panel).show();
        // item3 is open in every pass, so for k = 1 a single drag has to hide both item1 and
        // item3.
        at("item3").show();
        c->count1 = c->count2 = c->count3 = c->count4 = 1;

        dragTo(screenOf(0, 0));
        release();

        for (const char* g : {"boygrid", "girlgrid", "baby1grid", "baby2grid"})
            EXPECT_EQ(animator(g).lastState(), "grid2");
        EXPECT_EQ(animator("bg").lastState(), "bg2");
        EXPECT_FALSE(at("back").activeSelf());
        for (const char* n : {"icon1", "icon2", "icon3", "icon4"}) EXPECT_TRUE(buttonOn(n)) << n;
        for (const char* n : {"item1", "item2", "item3", "item4"}) EXPECT_FALSE(at(n).activeSelf()) << n;
    }
}

TEST_F(Character1Drag, DragLeavesAClosedPickerAlone) {
    at("back").show();
    at("icon2").getComponent<Button>()->setEnabled(false);
    // A panel shown under a hidden parent is not open.
    SceneObject& hiddenGroup = eng->createObject("hidden group");
    // The hidden parent makes item1 inactive in the scene while its own flag stays on, so a test
    // of activeSelf alone would take the picker for open.
    hiddenGroup.hide();
    at("item1").setParent(&hiddenGroup);
    at("item1").show();

    dragTo(screenOf(0, 0));

    for (const char* g : {"boygrid", "girlgrid", "baby1grid", "baby2grid", "bg"})
        EXPECT_EQ(animator(g).playCount(), 0) << g;
    EXPECT_TRUE(at("back").activeSelf());
    EXPECT_FALSE(buttonOn("icon2"));
    EXPECT_TRUE(at("item1").activeSelf());
}

TEST_F(Character1Drag, ReleaseDropsTheFigureUnderItsHomeLayerWhereItIs) {
    dragTo(screenOf(3, 2));
    release();
    EXPECT_EQ(figure->parent(), &at("Parent"));
    EXPECT_TRUE(boxOn(*figure));
    EXPECT_EQ(body().gravityScale(), 1);
    EXPECT_NEAR(figure->worldPosition().x, 3, 1e-3);
    EXPECT_NEAR(figure->worldPosition().y, 2, 1e-3);
    EXPECT_EQ(body().bodyType(), engine::BodyType::Dynamic);
    EXPECT_EQ(body().constraints(), engine::Constraints::FreezeRotation);
}

TEST_F(Character1Drag, ReleasedFigureFallsUntilSomethingCatchesIt) {
    // The last chair is centred at world x 7 and its box ends at 7.4. Even at full size the
    // figure's box starts at 8.1, clear of the row.
    dragTo(screenOf(8.5f, 2));  // above nothing that catches figures
    release();
    eng->run(0.5);
    EXPECT_LT(figure->worldPosition().y, 1.5f);
    EXPECT_EQ(figure->parent(), &at("Parent"));
}

TEST_F(Character1Drag, ShortChairListEndsTheDragEventWithOneLoggedFault) {
    std::vector<engine::ObjectPtr> list;
    for (int i = 0; i < 10; ++i) list.push_back(shared(*chairs[i]));
    set("chair", list);
    // The studio is empty and closed, so a carry that ran to its end would reopen it. Finding it
    // still closed shows that the event stopped at the short list.
    at("studio").getComponent<BoxCollider>()->setEnabled(false);
    c->count1 = 1;

    dragTo(screenOf(1, 1));

    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(eng->log().contains("chair"));
    // Steps before the fault stay done, later ones are not run.
    EXPECT_EQ(figure->parent(), &at("Parent1"));
    EXPECT_EQ(c->count1, 0);
    EXPECT_FALSE(boxOn(at("studio")));

    release();
    EXPECT_EQ(figure->parent(), &at("Parent"));
    EXPECT_EQ(errors(), 1u);
}

TEST_F(Character1Drag, EmptySlotFaultDoesNotStopTheNextEvent) {
    set("sitting", engine::ObjectPtr{});
    dragTo(screenOf(1, 1));
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(eng->log().contains("sitting"));
    // The body is already locked against rotation when the empty slot stops the event.
    EXPECT_EQ(body().constraints(), engine::Constraints::FreezeRotation);
    release();
    EXPECT_EQ(figure->parent(), &at("Parent"));
}

TEST_F(Character1Drag, SwitchedOffComponentGetsNoDragEvents) {
    c->setEnabled(false);
    Vec3 before = figure->worldPosition();
    dragTo(screenOf(4, 2));
    release();
    EXPECT_EQ(figure->worldPosition(), before);
    EXPECT_EQ(figure->parent(), &at("Parent"));
}

}  // namespace
}  // namespace character1_test
