/*
 * Drives three tools that share one component type and checks the alpha they write to the bubble,
 * the dust and the holes. Each tool chooses its rule by its own name and the touched object's
 * name, and its own counter, not the picture's current alpha, decides the next value. The sponge
 * and the shower write to the same bubble, so their order matters, while the drill keeps one count
 * across all holes. Further tests cover dragging, the two button methods and a counter at the end
 * of its range.
 */
#include "game/activities/plane_cleaning.h"

#include <climits>

#include "engine/media.h"
#include "tests/game/activities/board_fixture.h"

namespace activities_test {
namespace {

// The alphas of the strokes as floats: 50, 100, 150 and 200 divided by 255.
constexpr float kA50 = 0.19607843f;
constexpr float kA100 = 0.39215687f;
constexpr float kA150 = 0.5882353f;
constexpr float kA200 = 0.78431374f;

// The three tools sharing one bubble picture, the dust, the plane and two holes.
class Cleaning : public BoardFixture {
protected:
    game::PlaneCleaning* sponge = nullptr;
    game::PlaneCleaning* shower = nullptr;
    game::PlaneCleaning* drill = nullptr;
    SceneObject* bubble = nullptr;
    SceneObject* dust = nullptr;
    SceneObject* icon = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* plane = nullptr;
    // Both carry the name "hole", so the drill cannot tell them apart by name.
    SceneObject* holes[2] = {};

    void SetUp() override {
        BoardFixture::SetUp();
        bubble = &picture("bubble");
        // Starts fully transparent, so a sponge stroke has something to build up.
        image(*bubble).color = {1, 1, 1, 0};
        dust = &picture("dust");
        icon = &root("tools icon");
        icon->addComponent<engine::Animator>();
        panel = &root("tools panel");
        panel->hide();
        plane = &root("plane");
        // A reference to the array's pointer, since the loop fills the entries; a copy would leave
        // them null.
        for (auto*& h : holes) {
            h = &picture("hole");
            h->addComponent<BoxCollider>();
        }
        // The tools come last because tool() takes references to the bubble, the dust, the icon
        // and the panel, which must exist by then.
        sponge = &tool("spunch");
        shower = &tool("shower");
        drill = &tool("drill");
    }
    game::PlaneCleaning& tool(const std::string& name) {
        SceneObject& o = picture(name);
        // Neither white nor opaque, so a later write of white by a drag can be told from the
        // starting look.
        image(o).color = {0.5f, 0.5f, 0.5f, 0.7f};
        o.addComponent<BoxCollider>();
        auto& t = o.addComponent<game::PlaneCleaning>();
        t.bubble = refOf(*bubble);
        t.dust = refOf(*dust);
        t.icon = refOf(*icon);
        t.btn = refOf(*panel);
        return t;
    }
    float alpha(SceneObject& o) { return image(o).color.a; }
};

TEST_F(Cleaning, SpongeAndShowerShareTheBubbleAndRunOutAfterFiveStrokes) {
    enum Tool { Sponge, Shower };
    struct Stroke {
        Tool tool;
        float bubble, dust;
    };
    // The values are fixed per count, not added up: the sponge's third stroke gives 150/255 even
    // though the shower has just brought the bubble to 0. Counts 1 to 5 act and a sixth stroke
    // changes nothing. Only the shower changes the dust.
    const Stroke strokes[] = {
        {Sponge, kA50, 1},      {Sponge, kA100, 1},   {Shower, kA200, kA200}, {Shower, kA150, kA150},
        {Shower, kA100, kA100}, {Shower, kA50, kA50}, {Shower, 0, 0},         {Sponge, kA150, 0},
        {Sponge, kA200, 0},     {Sponge, 1, 0},       {Sponge, 1, 0},         {Shower, 1, 0},
    };
    int n = 0;
    for (const auto& s : strokes) {
        SCOPED_TRACE("stroke " + std::to_string(++n));
        touch(s.tool == Sponge ? *sponge : *shower, *plane);
        EXPECT_EQ(image(*bubble).color, (Color{1, 1, 1, s.bubble}));
        EXPECT_EQ(image(*dust).color, (Color{1, 1, 1, s.dust}));
    }
    // The sixth stroke is still counted, though it no longer has an effect.
    EXPECT_EQ(sponge->cnt1, 6);
    EXPECT_EQ(shower->cnt2, 6);
}

TEST_F(Cleaning, TheShowersFirstStrokeSetsTheBubbleEvenWithoutSoap) {
    // The bubble rises from 0 to 200/255, because the first stroke sets this value whatever was
    // there.
    touch(*shower, *plane);
    EXPECT_FLOAT_EQ(alpha(*bubble), kA200);
}

TEST_F(Cleaning, ToolsWorkOnlyOnTheirOwnTargets) {
    for (auto* t : {sponge, shower}) touch(*t, *holes[0]);
    touch(*drill, *plane);
    // A capital letter is enough to miss the target.
    for (auto* t : {sponge, shower, drill}) touch(*t, "Plane");
    EXPECT_EQ(alpha(*bubble), 0);
    EXPECT_EQ(alpha(*dust), 1);
    EXPECT_EQ(alpha(*holes[0]), 1);
    // A contact with the wrong object must not count either, or the next proper stroke would start
    // at a later step.
    EXPECT_EQ(sponge->cnt1 + shower->cnt2 + drill->cnt3, 0);
}

TEST_F(Cleaning, TheDrillCountsAcrossHolesAndClosesTheHoleOfItsFifthStroke) {
    struct Stroke {
        int hole;
        float first, second;  // the two holes' alpha after the stroke
        bool firstOn, secondOn;
        int cnt3;
    };
    // Strokes 1 and 2 fall on hole 0, 3 to 5 on hole 1. The fifth empties and closes hole 1 and
    // sets the count back to 0, while hole 0 stays at 150/255. The next stroke is again a first
    // one, so hole 0 goes up to 200/255.
    const Stroke strokes[] = {
        {0, kA200, 1, true, true, 1},    {0, kA150, 1, true, true, 2},  {1, kA150, kA100, true, true, 3},
        {1, kA150, kA50, true, true, 4}, {1, kA150, 0, true, false, 0}, {0, kA200, 0, true, false, 1},
    };
    int n = 0;
    for (const auto& s : strokes) {
        SCOPED_TRACE("stroke " + std::to_string(++n));
        touch(*drill, *holes[s.hole]);
        EXPECT_FLOAT_EQ(alpha(*holes[0]), s.first);
        EXPECT_FLOAT_EQ(alpha(*holes[1]), s.second);
        EXPECT_EQ(boxOn(*holes[0]), s.firstOn);
        EXPECT_EQ(boxOn(*holes[1]), s.secondOn);
        EXPECT_EQ(drill->cnt3, s.cnt3);
    }
}

TEST_F(Cleaning, ClosedHolesTakeNoMoreStrokesThroughThePhysics) {
    // A hole is a static picture; the drill a body that the pointer carries onto it.
    SceneObject& hole = *holes[0];
    hole.setWorldPosition({0, 0, 0});
    SceneObject& d = drill->object();
    RigidBody& body = d.addComponent<RigidBody>();
    // Without gravity and with every axis frozen, the drill moves only by the pointer.
    body.setGravityScale(0);
    body.setConstraints(engine::Constraints::FreezeAll);
    d.setWorldPosition({3, 0, 0});
    // Out of the drill's path, so all strokes fall on the first hole.
    holes[1]->setWorldPosition({-6, 0, 0});
    eng->tick(1.0 / 60);
    // Each pass enters at x 0 and leaves to x 3, so the next one makes a new contact. Had the
    // sixth counted, the alpha would be 200/255 and the count 1.
    for (int k = 0; k < 6; ++k) {
        dragTo(d, 0, 0);
        eng->tick(1.0 / 60);
        moveTo(3, 0);
        eng->tick(1.0 / 60);
        release();
    }
    EXPECT_FALSE(boxOn(hole));
    EXPECT_EQ(alpha(hole), 0);
    EXPECT_EQ(drill->cnt3, 0);  // the sixth pass found the hole closed
}

TEST_F(Cleaning, TheToolIsOpaqueWhileCarriedAndTransparentWhereItIsLetGo) {
    SceneObject& s = sponge->object();
    EXPECT_EQ(image(s).color, (Color{0.5f, 0.5f, 0.5f, 0.7f}));  // the scene's look until the first drag
    dragTo(s, 2, -1);
    EXPECT_EQ(image(s).color, (Color{1, 1, 1, 1}));
    release();
    EXPECT_EQ(image(s).color, (Color{1, 1, 1, 0}));
    EXPECT_NEAR(s.worldPosition().x, 2, 1e-3);
    EXPECT_NEAR(s.worldPosition().y, -1, 1e-3);
    EXPECT_TRUE(boxOn(s));

    touch(*sponge, *plane);  // let go and unseen, it still strokes
    EXPECT_FLOAT_EQ(alpha(*bubble), kA50);
}

TEST_F(Cleaning, TheTwoButtonsMoveTheIconAndShowOrHideTheirObject) {
    // Binds a method of the sponge by its name. The rectangles start at x 10 and 100 and are 80
    // wide, so a click hits one button only.
    auto button = [&](const char* name, const char* method, float x) -> SceneObject& {
        SceneObject& b = root(name);
        b.rect = engine::Rect{x, 10, 80, 60};
        b.addComponent<engine::Button>().onClick.push_back({refOf<engine::Component>(*sponge), method});
        return b;
    };
    SceneObject& open = button("tools", "onbtnclick1", 10);
    SceneObject& close = button("close tools", "onbtnclick2", 100);
    auto& animator = *icon->getComponent<engine::Animator>();

    ASSERT_TRUE(eng->click(open));
    eng->tick(0);
    EXPECT_EQ(animator.lastState(), "icon");
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_TRUE(eng->click(close));
    eng->tick(0);
    EXPECT_EQ(animator.lastState(), "icon1");
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(eng->click(close));
    eng->tick(0);
    // Closing twice plays the state twice, although the panel is already hidden.
    EXPECT_EQ(animator.history(), (std::vector<std::string>{"icon", "icon1", "icon1"}));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Cleaning, CountersAtTheLargestIntWrapAndChangeNothing) {
    // Signed overflow is undefined in C++, so a plain increment would not guarantee INT_MIN here.
    // The wrapped count is none of the steps 1 to 5, which is why no alpha changes and the drill
    // does not reset.
    sponge->cnt1 = INT_MAX;
    drill->cnt3 = INT_MAX;
    touch(*sponge, *plane);
    touch(*drill, *holes[0]);
    EXPECT_EQ(sponge->cnt1, INT_MIN);
    EXPECT_EQ(drill->cnt3, INT_MIN);
    EXPECT_EQ(alpha(*bubble), 0);
    EXPECT_EQ(alpha(*holes[0]), 1);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace activities_test
