// The shipped dressing place through the real engine: garments let go above a body fall onto it.
#include "tests/game/activities/activity_fixture.h"
#include "tests/game/shipped_scene.h"

namespace activities_test {
namespace {

class Room2Scene : public gametest::ShippedScene {
protected:
    void SetUp() override { load("Room2"); }
};

TEST_F(Room2Scene, EveryBodyTakesAGarmentOfItsRowAndRefusesTheOtherRow) {
    const struct {
        const char* garment;
        bool firstRow, secondRow;
    } garments[] = {{"blue shirt", true, false}, {"dress7", true, false}, {"red dress", false, true}};
    for (const auto& g : garments)
        for (int n = 1; n <= 12; ++n) {
            const std::string body = "body" + std::to_string(n);
            SCOPED_TRACE(g.garment + (" on " + body));
            load("Room2");
            drop(g.garment, body);
            if (n <= 6 ? g.firstRow : g.secondRow) {
                EXPECT_EQ(parentOf(g.garment), "outfit holder " + std::to_string(n));
                EXPECT_FALSE(boxOn(body));
            } else {
                EXPECT_EQ(parentOf(g.garment), "carried garments");
                EXPECT_TRUE(boxOn(body));
            }
            EXPECT_EQ(errors(), 0u) << lastLine();
        }
}

TEST_F(Room2Scene, AFullBodyTakesNoSecondGarmentUntilTheFirstIsTakenOff) {
    drop("blue shirt", "body3");
    ASSERT_EQ(parentOf("blue shirt"), "outfit holder 3");
    expectNear(find("blue shirt").localPosition(), {0, 0, 0});

    drop("raincoat", "body3");
    EXPECT_EQ(parentOf("raincoat"), "carried garments");  // it lies on the worn shirt

    // Taking the shirt off opens the body, and the raincoat lying there drops into its place.
    dragTo(find("blue shirt"), 6, -2);
    eng->run(1);
    EXPECT_EQ(parentOf("blue shirt"), "carried garments");
    EXPECT_EQ(parentOf("raincoat"), "outfit holder 3");
    EXPECT_FALSE(boxOn("body3"));
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(Room2Scene, Dress7SitsHigherOnTheLastBodyOfTheRow) {
    drop("dress7", "body6");
    EXPECT_EQ(parentOf("dress7"), "outfit holder 6");
    expectNear(find("dress7").localPosition(), {0, 84, 0});
}

}  // namespace
}  // namespace activities_test
