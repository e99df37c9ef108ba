/*
 * Checks how game::Cloth moves a garment between its rail, the holders on six bodies and the
 * pointer. build() makes a fresh world and fills the component's slots by name; a test then sends
 * contact or drag events and reads back parent, scale, body state, picture and colliders. Holder i
 * is a child of body i, so one index stands for both in the rule table and in the checks. Each
 * build() replaces the whole world, so object pointers taken before it must not be used after it.
 */
#include <optional>

#include "game/activities/cloth.h"
#include "tests/game/activities/activity_fixture.h"

namespace activities_test {
namespace {

using engine::BodyType;
using engine::Constraints::FreezeAll;
using engine::Constraints::FreezeRotation;

// Local scale expected on a garment once a holder has taken it. Under the 0.01 layer this gives a
// world scale of 0.0092586, which the drag test still expects after the garment is taken off.
constexpr float kWornScale = 0.92586f;

// A garment hanging on a rail, with six bodies and the garment holder on each.
class ClothTest : public ActivityFixture {
protected:
    SceneObject* garment = nullptr;
    SceneObject* look = nullptr;
    SceneObject* rail = nullptr;
    SceneObject* carried = nullptr;
    std::vector<SceneObject*> bodies, holders;
    game::Cloth* cloth = nullptr;

    void SetUp() override { build("blue shirt", "men"); }

    // Can run many times in one test, since fresh() restarts the engine. The lists are cleared
    // because their pointers belong to the world before. `entries` sets the length of both lists,
    // so a test can make them shorter than the rule table expects.
    void build(const std::string& name, const std::string& tag, std::size_t entries = 6) {
        fresh();
        bodies.clear();
        holders.clear();
        rail = &add("rail");
        rail->setLocalPosition({0, 400, 0});
        carried = &add("carried garments");
        for (std::size_t i = 0; i < entries; ++i) {
            bodies.push_back(&boxed("figure " + std::to_string(i), nullptr, {200.0f * i, 0, 0}));
            holders.push_back(&add("holder " + std::to_string(i), bodies.back()));
        }
        garment = &item(name, tag, rail);
        // Hanging state: the garment's own picture is off and the child look is shown. Wearing
        // swaps the two, and expectHanging() checks for this starting pair.
        garment->getComponent<engine::Image>()->setEnabled(false);
        look = &add("on hanger", garment);
        cloth = &garment->addComponent<game::Cloth>();
        setSlot(*cloth, "child", shared(*look));
        setSlot(*cloth, "parent", shared(*carried));
        setSlot(*cloth, "chparent", shared(holders));
        setSlot(*cloth, "body", shared(bodies));
        setSlot(*cloth, "rb", shared(bodyOf(*garment)));
    }

    // True only while nothing is worn, since a worn garment closes its body's collider. It also
    // shows that a contact without a matching rule left no partial change behind.
    void expectHanging() {
        EXPECT_EQ(garment->parent(), rail);
        EXPECT_EQ(garment->localScale(), (Vec3{1, 1, 1}));
        EXPECT_FALSE(imageOn(*garment));
        EXPECT_TRUE(look->activeSelf());
        EXPECT_EQ(bodyOf(*garment).bodyType(), BodyType::Dynamic);
        for (auto* b : bodies) EXPECT_TRUE(boxOn(*b));
    }
};

// ---------------------------------------------------------------- rule table

struct Fit {
    // One expected placing: the name of the touched object, the index into `holders`, and the
    // local y the garment gets there.
    const char* body;
    std::size_t holder;
    float y;
};
const std::vector<Fit> kMenRow = {{"body1", 0, 0}, {"body2", 1, 0}, {"body3", 2, 0},
                                  {"body4", 3, 0}, {"body5", 4, 0}, {"body6", 5, 0}};
const std::vector<Fit> kDressRow = {{"body1", 0, 76}, {"body2", 1, 76}, {"body3", 2, 76},
                                    {"body4", 3, 76}, {"body5", 4, 76}, {"body6", 5, 84}};
const std::vector<Fit> kWomenRow = {{"body7", 0, 0},  {"body8", 1, 0},  {"body9", 2, 0},
                                    {"body10", 3, 0}, {"body11", 4, 0}, {"body12", 5, 0}};

std::vector<Fit> join(std::vector<Fit> a, const std::vector<Fit>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ClothTest, EachGarmentFitsTheBodiesOfItsTagOrNameAtItsOffset) {
    const struct {
        const char* name;
        const char* tag;
        std::vector<Fit> fits;
    } kinds[] = {
        {"blue shirt", "men", kMenRow},
        {"red dress", "women", kWomenRow},
        {"dress7", "Untagged", kDressRow},
        // The "men" rule snaps first, the "dress7" rule again into the same holder: its offset wins.
        {"dress7", "men", kDressRow},
        {"dress7", "women", join(kDressRow, kWomenRow)},
        {"Dress7", "Men", {}},
    };
    // Besides the twelve valid names, this tries a number past the end, a different case and the
    // bare word, so loose name matching would fail.
    const char* touched[] = {"body1", "body2",  "body3",  "body4",  "body5",  "body6", "body7", "body8",
                             "body9", "body10", "body11", "body12", "body13", "Body1", "body"};
    for (const auto& kind : kinds)
        for (const char* name : touched) {
            SCOPED_TRACE(std::string(kind.name) + "/" + kind.tag + " on " + name);
            build(kind.name, kind.tag);
            std::optional<Fit> fit;
            for (const Fit& f : kind.fits)
                if (std::string(f.body) == name) fit = f;

            // The touched object is a new one that only carries the name. The wired bodies are
            // called "figure 0" and so on, so the name picks the rule while the slot index picks
            // the holder and the collider to close.
            touch(*garment, name);

            if (!fit) {
                expectHanging();
                continue;
            }
            EXPECT_EQ(garment->parent(), holders[fit->holder]);
            expectNear(garment->localPosition(), {0, fit->y, 0});
            EXPECT_EQ(garment->localScale(), (Vec3{kWornScale, kWornScale, kWornScale}));
            EXPECT_EQ(bodyOf(*garment).bodyType(), BodyType::Kinematic);
            EXPECT_EQ(bodyOf(*garment).constraints(), FreezeAll);
            // Gravity scale stays 1: a worn garment is held by its kinematic, fully frozen body,
            // not by switched-off gravity.
            EXPECT_EQ(bodyOf(*garment).gravityScale(), 1);
            EXPECT_TRUE(imageOn(*garment));
            EXPECT_FALSE(look->activeSelf());
            EXPECT_TRUE(boxOn(*garment));
            // Only the body of the chosen holder closes. For "body3" that is index 2, and the
            // other five stay open.
            for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(boxOn(*bodies[i]), i != fit->holder) << i;
            EXPECT_EQ(errors(), 0u);
        }
}

TEST_F(ClothTest, AHolderThatEndsWithTwoGarmentsKeepsItsBodyOpen) {
    // After the snap the holder has two children, and its body must stay open even though the
    // garment was placed there.
    add("earlier garment", holders[2]);
    touch(*garment, "body3");
    EXPECT_EQ(garment->parent(), holders[2]);
    EXPECT_TRUE(boxOn(*bodies[2]));
}

// ---------------------------------------------------------------- drag step and release

TEST_F(ClothTest, TakingAWornGarmentOffReopensEveryEmptyHolderInTheSameEvent) {
    touch(*garment, "body2");
    ASSERT_FALSE(boxOn(*bodies[1]));
    add("other garment", holders[3]);
    bodies[3]->getComponent<BoxCollider>()->setEnabled(false);
    // Closed by hand with no garment inside. Its reopening shows that the drag looks at all the
    // holders, not just the one the garment leaves; holder 3, which has a child, must stay closed.
    bodies[5]->getComponent<BoxCollider>()->setEnabled(false);  // empty, yet closed

    dragEvent(*garment, screenOf(3, 2));

    EXPECT_EQ(garment->parent(), carried);
    expectNear(garment->worldPosition(), {3, 2, 0});
    EXPECT_TRUE(boxOn(*bodies[1]));
    EXPECT_TRUE(boxOn(*bodies[5]));
    EXPECT_FALSE(boxOn(*bodies[3]));
    EXPECT_FALSE(boxOn(*garment));
    EXPECT_EQ(bodyOf(*garment).gravityScale(), 0);
    EXPECT_EQ(bodyOf(*garment).bodyType(), BodyType::Dynamic);
    EXPECT_EQ(bodyOf(*garment).constraints(), FreezeRotation);
    EXPECT_FALSE(imageOn(*garment));
    EXPECT_TRUE(look->activeSelf());
    // No step sets the scale back: the garment keeps the size its holder gave it.
    EXPECT_NEAR(garment->worldScale().x, 0.01f * kWornScale, 1e-6);

    // No world box: the garment follows the pointer to the screen's corner.
    moveEvent(screenOf(-9.5f, -5.5f));
    expectNear(garment->worldPosition(), {-9.5f, -5.5f, 0});

    releaseEvent();
    EXPECT_TRUE(boxOn(*garment));
    EXPECT_EQ(bodyOf(*garment).gravityScale(), 1);
    EXPECT_EQ(bodyOf(*garment).bodyType(), BodyType::Dynamic);
    EXPECT_EQ(bodyOf(*garment).constraints(), FreezeRotation);
    EXPECT_EQ(garment->parent(), carried);
    EXPECT_EQ(errors(), 0u);
}

// ---------------------------------------------------------------- faults

TEST_F(ClothTest, ShortListsAndMissingPartsEndTheHandlerWithOneFault) {
    // Three entries instead of six make the drag step fault. The reparenting and the first body
    // come before that point, so their results are still checked.
    build("blue shirt", "men", 3);
    dragEvent(*garment, screenOf(1, 1));
    EXPECT_EQ(errors(), 1u) << lastLine();
    EXPECT_EQ(garment->parent(), carried);  // the steps before the fault stay done
    EXPECT_TRUE(boxOn(*bodies[0]));

    // "body6" asks for holder index 5, past the end of the three entries, and the fault line must
    // name the slot.
    touch(*garment, "body6");
    EXPECT_EQ(errors(), 2u);
    EXPECT_NE(lastLine().find("chparent"), std::string::npos) << lastLine();
    touch(*garment, "body2");  // the next event is handled normally
    EXPECT_EQ(garment->parent(), holders[1]);
    EXPECT_EQ(errors(), 2u);

    build("blue shirt", "men");
    // The reference is taken before the contact so the picture can be checked directly afterwards.
    // The rebuild also started the fault count again, hence one fault below and not three.
    engine::Ref<engine::Image> image = garment->getComponent<engine::Image>();
    eng->destroy(*look);
    touch(*garment, "body1");
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(image->enabled());  // done before the missing carried look was reached
    // The fault comes before the reparenting, so the garment is still a child of the rail.
    EXPECT_EQ(garment->parent(), rail);
}

}  // namespace
}  // namespace activities_test
