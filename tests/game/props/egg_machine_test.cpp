/*
 * Runs an EggMachine through its crank, its egg buttons and engine time. A press of "btn" raises
 * the counter, swings the crank and locks it at once; one and a half seconds later the crank is
 * free again and the egg whose number the counter holds is shown. A press of an egg is a separate
 * path that swaps it for the toy of the same number and leaves the counter alone. Both arrive in
 * the same OnBtnClick, which goes by the name of the button.
 */
#include "game/props/egg_machine.h"

#include "tests/game/props/props_fixture.h"

namespace props_test {
namespace {

class EggMachineTest : public PropsFixture {
protected:
    game::EggMachine* machine = nullptr;

    // The machine with `eggs` eggs and toys in its lists (the crank and all fifteen egg buttons
    // exist either way), its turn counter preset to `count`.
    void buildMachine(int eggs = 15, int count = 0) {
        std::vector<json> objects;
        std::vector<std::string> eggNames, toyNames;
        for (int k = 1; k <= 15; ++k) {
            const std::string n = std::to_string(k);
            objects.push_back(object("egg" + n, {button("machine", "EggMachine", "OnBtnClick")}, false));
            objects.push_back(object("toy" + n, {}, false));
            // Objects exist for all fifteen numbers, but the machine's lists get just the first of
            // them, up to eggs. With eggs at 3, egg5 can still be pressed while it has no place in
            // the lists.
            if (k <= eggs) eggNames.push_back("egg" + n), toyNames.push_back("toy" + n);
        }
        objects.push_back(object("btn", {button("machine", "EggMachine", "OnBtnClick")}));
        // Differs from the crank in case alone and calls the same method, so the name check is
        // what sets them apart.
        objects.push_back(object("Btn", {button("machine", "EggMachine", "OnBtnClick")}));
        objects.push_back(object("machine", {component("Animator"),
                                             component("AudioSource"),
                                             component("ParticleEmitter"),
                                             {{"type", "EggMachine"},
                                              {"slots",
                                               {{"egg", refs(eggNames)},
                                                {"toy", refs(toyNames)},
                                                {"eggmachine", ref("machine")},
                                                {"btn", ref("btn")},
                                                {"count", count},
                                                {"sound", ref("machine", "AudioSource")},
                                                {"particle", ref("machine", "ParticleEmitter")}}}}}));
        build(objects);
        machine = at("machine").getComponent<game::EggMachine>().raw();
    }

    std::vector<int> shownEggs() {
        std::vector<int> out;
        for (int k = 1; k <= 15; ++k)
            if (shown("egg" + std::to_string(k))) out.push_back(k);
        return out;
    }
};

TEST_F(EggMachineTest, ATurnSwingsAndLocksTheCrankAndBringsOutTheEggOneAndAHalfSecondsLater) {
    struct Row {
        double at;
        float rotation;
        bool crankFree;
        bool eggOut;
    };
    // The times lie at the press, just before the limit and exactly on it. Counter, animation and
    // sound are the same in each row because they belong to the press, not to the delayed part.
    const Row rows[] = {{0, -60, false, false}, {1.49, -60, false, false}, {1.5, 0, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        buildMachine();
        ASSERT_TRUE(press("btn"));
        until(r.at);
        EXPECT_FLOAT_EQ(at("btn").localRotation(), r.rotation);
        EXPECT_EQ(buttonOn("btn"), r.crankFree);
        EXPECT_EQ(shown("egg1"), r.eggOut);
        EXPECT_EQ(machine->count, 1);
        EXPECT_EQ(animator("machine").history(), std::vector<std::string>{"eggs"});
        EXPECT_EQ(audio("machine").playCount(), 1);
    }
}

TEST_F(EggMachineTest, FifteenTurnsBringOutTheEggsInOrderAndLaterTurnsOnlySwing) {
    buildMachine();
    for (int turn = 1; turn <= 17; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(press("btn"));
        // The refused press must not count, or the counter would stand at 34 instead of 17 after
        // the loop.
        EXPECT_FALSE(press("btn"));  // locked while the egg is on its way
        EXPECT_FLOAT_EQ(at("btn").localRotation(), -60);
        until(eng->time() + 1.5);
        EXPECT_TRUE(buttonOn("btn"));
        EXPECT_FLOAT_EQ(at("btn").localRotation(), 0);
        std::vector<int> expected;
        for (int k = 1; k <= std::min(turn, 15); ++k) expected.push_back(k);
        EXPECT_EQ(shownEggs(), expected);
        EXPECT_EQ(animator("machine").playCount(), turn);
        EXPECT_EQ(audio("machine").playCount(), turn);
    }
    EXPECT_EQ(machine->count, 17);
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(EggMachineTest, APresetCountPicksTheEggOfTheNextTurn) {
    buildMachine(15, 4);
    press("btn");
    // The counter goes from 4 to 5, which picks egg5, the entry at index 4.
    until(1.5);
    EXPECT_EQ(shownEggs(), std::vector<int>{5});
}

TEST_F(EggMachineTest, AnEggOpensIntoItsToyWhateverTheCount) {
    for (int count : {0, 3, 20}) {
        SCOPED_TRACE(count);
        buildMachine(15, count);
        // Eggs start hidden and no turn is made here, so the egg is shown by hand. The press works
        // from its name, and even a count of 20, past the last egg, makes no difference.
        at("egg3").show();
        ASSERT_TRUE(press("egg3"));
        EXPECT_FALSE(shown("egg3"));
        EXPECT_TRUE(shown("toy3"));
        EXPECT_FALSE(shown("toy2"));
        EXPECT_TRUE(particles("machine").isPlaying());
        EXPECT_EQ(machine->count, count);
        EXPECT_EQ(animator("machine").playCount(), 0);
    }
}

TEST_F(EggMachineTest, OnlyTheExactCrankNameTurnsIt) {
    buildMachine();
    ASSERT_TRUE(press("Btn"));
    EXPECT_EQ(machine->count, 0);
    EXPECT_TRUE(buttonOn("btn"));
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(EggMachineTest, ACountAtTheLargestIntWrapsAndBringsNoEgg) {
    buildMachine(15, std::numeric_limits<int>::max());
    press("btn");
    until(1.5);
    // The smallest int matches no egg number, so the delayed step frees the crank and shows
    // nothing.
    EXPECT_EQ(machine->count, std::numeric_limits<int>::min());
    EXPECT_TRUE(buttonOn("btn"));
    EXPECT_TRUE(shownEggs().empty());
    EXPECT_EQ(errors(), 0u) << lastLine();
}

// Lists shorter than fifteen: the step that reaches past the end is one logged fault; the steps
// before it stay done and the machine goes on working.
TEST_F(EggMachineTest, AShortListEndsTheStepWithOneLoggedFault) {
    // A turn takes the counter from 3 to 4, and a list of three has no egg 4. The fault comes in
    // the delayed step, which still frees and straightens the crank.
    buildMachine(3, 3);
    press("btn");
    until(1.5);
    EXPECT_EQ(errors(), 1u);
    EXPECT_NE(lastLine().find("egg"), std::string::npos) << lastLine();
    EXPECT_TRUE(buttonOn("btn"));
    EXPECT_FLOAT_EQ(at("btn").localRotation(), 0);

    at("egg5").show();
    press("egg5");
    EXPECT_EQ(errors(), 2u);
    // The fault comes before the egg is hidden, so a failed opening leaves it in view.
    EXPECT_TRUE(shown("egg5"));
    EXPECT_FALSE(shown("toy5"));

    at("egg2").show();
    press("egg2");
    EXPECT_TRUE(shown("toy2"));
    EXPECT_EQ(errors(), 2u);
}

}  // namespace
}  // namespace props_test
