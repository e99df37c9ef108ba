// The placement rules of `drag`: every (own name, touched name) pair against the eight families,
// and the faults of a rule that meets an empty slot.
#include <map>
#include <optional>
#include <set>

#include "drag_fixture.h"
#include "game/placement/placement_table.h"

namespace drag_test {
namespace {

using PlacementRules = DragFixture;

// A hand family as the rules are meant to be: the first-hand pose of each item (a second hand
// mirrors x and the angle), the hands without a rule, and what the placement leaves on the body.
struct Pose {
    // Local units under the holder `c<n>parent`. For example `f1` lands at (-117, 52) in `i3` and
    // at (117, 52) in `i3a`, with angles of 10 and -10.
    float x, y;
    // Empty means that the rule sets no angle and the item keeps its world rotation; an empty
    // scale likewise keeps the world scale. That differs from 0 degrees or a scale of 1, which
    // would be written as local values.
    std::optional<float> degrees;
    std::optional<float> scale = std::nullopt;
};
struct HandFamily {
    const char* name;
    std::map<std::string, Pose> items;
    std::set<std::string> handsWithoutRule;
    // What the rule leaves behind: whether the box collider is still enabled, whether the
    // constraints become FreezeAll or stay 0, and whether the gravity scale becomes 0 or stays 1.
    bool colliderStaysOn, freezesAll, zeroGravity;
};

// clang-format off
const std::vector<HandFamily>& handFamilies() {
    // Built once and never changed, so the pair test can keep a pointer to a family. `f2` has no
    // entry here: it appears among the own names that must fire nothing.
    static const std::vector<HandFamily> families = {
        {"flowers into hands",
         {{"f1", {-117, 52, 10}}, {"f3", {-115, 39, {}}}, {"f4", {-117, 47.8f, {}}}, {"f5", {-111, 65, 10}},
          {"f6", {-113, 51, 10}}, {"f7", {-117, 53, 10}}, {"f8", {-115, 48, 10}}},
         {}, false, true, true},
        {"tickets into hands",
         {{"btic", {-114, 31, 20}}, {"rtic", {-114, 31, 20}}, {"gtic", {-114, 31, 20}}},
         {}, false, true, true},
        {"bags into hands",
         {{"bag1", {-136.5f, -68.79881f, -9.775001f}}, {"bag2", {-136.5f, -68.79881f, -9.775001f}},
          {"bag3", {-136.5f, -68.79881f, -9.775001f}}, {"bag4", {-136.5f, -68.79881f, -9.775001f}}},
         {}, true, true, true},
        {"cups into hands",
         {{"cup1", {-116, 34, 30}}, {"cup2", {-116, 34, 30}}, {"cup3", {-116, 34, 30}}, {"cup4", {-116, 34, 30}},
          {"cup5", {-116, 34, 30}}},
         {}, false, false, false},
        {"sweets into hands",
         {{"d1", {-125, 37, 30, 1.0f}}, {"d2", {-125, 37, 30}}, {"d3", {-125, 37, 30}}, {"d4", {-125, 37, 30}}},
         {"i7a", "i8"}, false, false, false},
    };
    return families;
}

// The state that the bag's own animator must enter, and the local position under its new parent.
// Without a position the bag must stay where it was in the world.
struct Check {
    const char* state;
    std::optional<Vec3> position;
};
const std::map<std::string, Check> kChecks = {
    {"bag1", {"checking bags", Vec3{-6, -7, 0}}}, {"bag2", {"b2", {}}}, {"bag3", {"b3", {}}}, {"bag4", {"b4", {}}}};
// clang-format on

std::vector<std::string> ownNames() {
    std::vector<std::string> names;
    for (const HandFamily& f : handFamilies())
        for (const auto& [n, pose] : f.items) names.push_back(n);
    for (int n = 1; n <= 12; ++n) names.push_back("c" + std::to_string(n));
    // Names that no rule may accept: numbers just outside a range, changed case, a trailing space,
    // and names of targets used as the moving object.
    for (const char* n : {"f2", "orange can", "cola can", "sugar", "c13", "c0", "C1", "Bag1", "CUP1", "Btic", "d5",
                          "f9", "cup6", "bag5", "c1 ", "i1", "table"})
        names.push_back(n);
    return names;
}

std::vector<std::string> targetNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= 12; ++n)
        for (bool second : {false, true}) names.push_back(hand(n, second));
    for (const char* n :
         {"table", "photo studio", "machine",       "I1",           "i13",         "i0",      "i1b",         "i1 ",
          "i01",   "Table",        "photo  studio", "Photo studio", "photostudio", "Machine", "chckmachine", "c1",
          "bag1",  "cup1",         "tableparent",   "c1parent"})
        names.push_back(n);
    return names;
}

// The figure whose hand this is, with the second-hand flag, or 0 for a name that is no hand.
int handFigure(const std::string& name, bool& second) {
    for (int n = 1; n <= 12; ++n)
        for (bool s : {false, true})
            if (name == hand(n, s)) {
                // Written only on a match, so the caller has to initialise the flag.
                second = s;
                return n;
            }
    return 0;
}

bool isFigure(const std::string& name) {
    for (int n = 1; n <= 12; ++n)
        if (name == "c" + std::to_string(n)) return true;
    return false;
}

TEST_F(PlacementRules, EveryPairFiresExactlyItsRuleAndNoOtherPairFiresAnything) {
    std::map<std::string, int> fired;
    for (const std::string& own : ownNames()) {
        for (const std::string& target : targetNames()) {
            SCOPED_TRACE("\"" + own + "\" touching \"" + target + "\"");
            SceneObject& o = item(own);
            // Rotation and scale get unusual values, so that a rule that keeps them can be told
            // from one that resets them to 0 or 1.
            o.setLocalRotation(12);
            o.setLocalScale(1.3f);
            const Vec3 worldBefore = o.worldPosition(), localBefore = o.localPosition();
            const float rotationBefore = o.worldRotation();
            const float scaleBefore = o.worldScale().x;
            // One engine serves all pairs, and calls queued by earlier pairs may still be pending.
            // Calls and animator histories are therefore compared as differences, not as totals.
            const std::size_t callsBefore = eng->pendingTimedCalls();
            std::map<std::string, std::size_t> statesBefore;
            for (const char* b : {"b1", "b2", "b3", "b4"}) statesBefore[b] = animator(b).history().size();

            touch(o, target);

            bool second = false;
            const int figure = handFigure(target, second);
            const float mirror = second ? -1.0f : 1.0f;
            // Each item name belongs to a single family, so at most one can match. A sweet
            // touching `i7a` or `i8` finds none and falls through to the last branch, where
            // nothing may change.
            const HandFamily* family = nullptr;
            for (const HandFamily& f : handFamilies())
                if (f.items.count(own) && figure && !f.handsWithoutRule.count(target)) family = &f;

            if (family) {
                ++fired[family->name];
                const Pose& pose = family->items.at(own);
                EXPECT_EQ(o.parent(), &holder(figure));
                EXPECT_EQ(o.localPosition(), (Vec3{mirror * pose.x, pose.y, 0}));
                // Without an angle the local rotation depends on the holder: `f3` at 12 degrees in
                // the world gets -9 under holder 3, which is turned by 21. Only the world value
                // can be compared, with a tolerance for the conversion.
                if (pose.degrees)
                    EXPECT_EQ(o.localRotation(), mirror * *pose.degrees);
                else
                    EXPECT_NEAR(o.worldRotation(), rotationBefore, 1e-3f);
                if (pose.scale)
                    EXPECT_EQ(o.localScale(), (Vec3{*pose.scale, *pose.scale, *pose.scale}));
                else
                    EXPECT_NEAR(o.worldScale().x, scaleBefore, 1e-5f);
                EXPECT_EQ(body(o).bodyType(), engine::BodyType::Kinematic);
                EXPECT_EQ(boxOn(o), family->colliderStaysOn);
                EXPECT_EQ(body(o).constraints(), family->freezesAll ? engine::Constraints::FreezeAll : 0);
                EXPECT_EQ(body(o).gravityScale(), family->zeroGravity ? 0 : 1);
                EXPECT_FALSE(dragOf(o).enabled());
                // The one new call is the `scrptru` that ends the pause.
                EXPECT_EQ(eng->pendingTimedCalls(), callsBefore + 1);
            } else if (isFigure(own) && (target == "table" || target == "photo studio")) {
                // Seating changes only the parent and the overlays: the table shows `layer`, the
                // studio shows the left and right ones. The figure stays draggable, so no resume
                // call is queued.
                const bool table = target == "table";
                ++fired[table ? "seating at the table" : "seating in the photo studio"];
                EXPECT_EQ(o.parent(), &at(table ? "tableparent" : "studioparent"));
                expectNear(o.worldPosition(), worldBefore);
                EXPECT_NEAR(o.worldScale().x, scaleBefore, 1e-5f);
                EXPECT_EQ(at("layer").activeSelf(), table);
                EXPECT_EQ(at("leftlayer").activeSelf(), !table);
                EXPECT_EQ(at("rightlayer").activeSelf(), !table);
                EXPECT_TRUE(boxOn(o));
                EXPECT_TRUE(dragOf(o).enabled());
                EXPECT_EQ(body(o).gravityScale(), 1);
                EXPECT_EQ(eng->pendingTimedCalls(), callsBefore);
            } else if (kChecks.count(own) && target == "machine") {
                ++fired["bag check"];
                const Check& check = kChecks.at(own);
                // The digit after `bag` selects both the parent and the animator: `bag3` goes
                // under `b3parent` and plays on `b3`, and the other three animators must record
                // nothing.
                const std::string k = own.substr(3);
                EXPECT_EQ(o.parent(), &at("b" + k + "parent"));
                for (const char* b : {"b1", "b2", "b3", "b4"})
                    EXPECT_EQ(animator(b).history().size(), statesBefore[b] + (b == "b" + k ? 1 : 0)) << b;
                EXPECT_EQ(animator("b" + k).lastState(), check.state);
                if (check.position)
                    EXPECT_EQ(o.localPosition(), *check.position);
                else
                    expectNear(o.worldPosition(), worldBefore);
                EXPECT_NEAR(o.worldRotation(), rotationBefore, 1e-3f);
                EXPECT_FALSE(boxOn(o));
                EXPECT_FALSE(dragOf(o).enabled());
                // Unlike a bag in a hand, a bag in the machine stays dynamic and is held by its
                // constraints alone.
                EXPECT_EQ(body(o).bodyType(), engine::BodyType::Dynamic);
                EXPECT_EQ(body(o).constraints(), engine::Constraints::FreezeAll);
                EXPECT_EQ(body(o).gravityScale(), 0);
                EXPECT_EQ(eng->pendingTimedCalls(), callsBefore + 1);
            } else {
                EXPECT_EQ(o.parent(), world);
                EXPECT_EQ(o.localPosition(), localBefore);
                EXPECT_TRUE(boxOn(o));
                EXPECT_TRUE(dragOf(o).enabled());
                EXPECT_EQ(body(o).bodyType(), engine::BodyType::Dynamic);
                EXPECT_EQ(body(o).constraints(), 0);
                EXPECT_EQ(body(o).gravityScale(), 1);
                for (const char* overlay : {"layer", "leftlayer", "rightlayer"}) EXPECT_FALSE(at(overlay).activeSelf());
                EXPECT_EQ(eng->pendingTimedCalls(), callsBefore);
            }
            EXPECT_EQ(errors(), 0u) << lastLine();
            // Seating leaves overlays showing, and the next pair expects them hidden unless its
            // own rule shows them.
            for (const char* overlay : {"layer", "leftlayer", "rightlayer"}) at(overlay).hide();
            eng->destroy(o);
        }
    }
    // Items times hands: 7 * 24 flowers, 3 * 24 tickets, 4 * 24 bags, 5 * 24 cups, and 4 * 22
    // sweets because two hands have no rule. A family that never fired would be missing from
    // `fired` and fail the comparison.
    const std::map<std::string, int> families = {
        {"flowers into hands", 168}, {"seating at the table", 12}, {"seating in the photo studio", 12},
        {"tickets into hands", 72},  {"bags into hands", 96},      {"bag check", 4},
        {"cups into hands", 120},    {"sweets into hands", 88},
    };
    EXPECT_EQ(fired, families);
    // The counts above add up to 572, so a rule added for a name that this test does not try is
    // noticed here.
    EXPECT_EQ(game::placementRules().size(), 572u);
}

// A hand takes any number of items: each lands at its own kind's pose under the same holder.
TEST_F(PlacementRules, AHandThatHoldsItemsTakesMore) {
    SceneObject& cup = item("cup2");
    SceneObject& otherCup = item("cup5");
    SceneObject& flower = item("f6");
    // `i9a` is a second hand, so x is mirrored. Both hands of a figure share one holder, and the
    // two cups end up at the same spot.
    for (SceneObject* o : {&cup, &otherCup, &flower}) touch(*o, "i9a");
    EXPECT_EQ(holder(9).childCount(), 3u);
    EXPECT_EQ(cup.localPosition(), otherCup.localPosition());
    EXPECT_EQ(flower.localPosition(), (Vec3{113, 51, 0}));
}

TEST_F(PlacementRules, AnEmptySlotEndsTheRuleWithOneLoggedFaultAndTheNextContactWorks) {
    SceneObject& flower = item("f5");
    // Only this flower's own slot is emptied; the holder still exists in the scene and other items
    // can reach it.
    setSlot(dragOf(flower), "c3parent", engine::ObjectPtr());
    touch(flower, "i3");
    EXPECT_EQ(errors(), 1u);
    EXPECT_NE(lastLine().find("c3parent"), std::string::npos) << lastLine();
    // The steps before the new parent stay done; the rest never ran.
    EXPECT_EQ(body(flower).bodyType(), engine::BodyType::Kinematic);
    EXPECT_FALSE(boxOn(flower));
    EXPECT_FALSE(dragOf(flower).enabled());
    EXPECT_EQ(flower.parent(), world);
    EXPECT_EQ(body(flower).constraints(), 0);

    // The flower is still paused by the broken rule, yet a contact delivered to it places it. The
    // error count is cumulative, so 1 means that no new fault was logged.
    touch(flower, "i4a");
    EXPECT_EQ(flower.parent(), &holder(4));
    EXPECT_EQ(errors(), 1u);

    // A bag whose check animator is missing, and a figure without its table overlay.
    SceneObject& bag = item("bag3");
    // `b3parent` is still wired, so the fault comes after the new parent but before the step that
    // switches the component off: the bag has moved and is not paused.
    setSlot(dragOf(bag), "b3", engine::ObjectPtr());
    touch(bag, "machine");
    EXPECT_EQ(errors(), 2u);
    EXPECT_EQ(bag.parent(), &at("b3parent"));
    EXPECT_TRUE(dragOf(bag).enabled());

    SceneObject& figure = item("c8");
    // Here the overlay is needed before the new parent, so the fault leaves the figure where it
    // was.
    setSlot(dragOf(figure), "layer", engine::ObjectPtr());
    touch(figure, "table");
    EXPECT_EQ(errors(), 3u);
    EXPECT_EQ(figure.parent(), world);
}

// The look-up finds rules by exact names however the family lists are built.
TEST(PlacementTable, FindsARuleOnlyByTheExactPair) {
    std::vector<game::RuleFamily> families;
    for (const auto& f : game::ruleFamilies())
        if (f.name == "cups into hands") families.push_back(f);
    // The family is a copy, so cutting it leaves the game's own rules alone. Two cups and the
    // first four hands, `i1` to `i2a`, give 2 * 4 = 8 rules.
    families[0].items.resize(2);
    families[0].targets.resize(4);
    game::PlacementTable table(families);
    EXPECT_EQ(table.size(), 8u);
    const game::PlacementRule* r = table.find("cup2", "i2a");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->target->figure, 2);
    EXPECT_EQ(r->position, (Vec3{116, 34, 0}));
    EXPECT_EQ(r->degrees, -30);
    // `cup3` was cut from the items and `i3` from the targets, so each pair fails on one name
    // while the other is known.
    EXPECT_EQ(table.find("cup3", "i1"), nullptr);
    EXPECT_EQ(table.find("cup1", "i3"), nullptr);
    // The view covers just `i1` of a longer string with no terminator after it, so the look-up has
    // to respect the view's length.
    EXPECT_EQ(table.find("cup1", std::string_view("i1a", 2)), table.find("cup1", "i1"));
}

game::RuleFamily family(const char* name, std::vector<std::string> items, std::vector<std::string> targets) {
    game::RuleFamily f{name, game::PlacementHolder::FigureOfHand, {game::PlacementStep::NewParent}, {}, {}};
    for (auto& i : items) {
        f.items.emplace_back();
        f.items.back().name = std::move(i);
    }
    for (auto& t : targets) {
        f.targets.emplace_back();
        f.targets.back().name = std::move(t);
    }
    return f;
}

// Two rules for one pair is a mistake in the families: the table is not built, and says which pair.
TEST(PlacementTable, ASecondRuleForAPairStopsTheBuildNamingThePair) {
    struct Case {
        const char* what;
        std::vector<game::RuleFamily> families;
        std::string message;
    };
    const Case cases[] = {
        {"two families",
         {family("cups", {"cup1", "cup2"}, {"i1", "i2"}), family("more cups", {"cup2"}, {"i2"})},
         "two placement rules for \"cup2\" touching \"i2\": in \"cups\" and in \"more cups\""},
        {"a target listed twice",
         {family("cups", {"cup1"}, {"i1", "i1"})},
         "two placement rules for \"cup1\" touching \"i1\": in \"cups\" and in \"cups\""},
        {"an item listed twice",
         {family("cups", {"cup1", "cup1"}, {"i1"})},
         "two placement rules for \"cup1\" touching \"i1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            game::PlacementTable table(c.families);
            ADD_FAILURE() << "built with " << table.size() << " rules";
        } catch (const std::logic_error& e) { EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what(); }
    }
    // The same names in other pairs are no repeat.
    EXPECT_EQ(game::PlacementTable({family("cups", {"cup1"}, {"i1"}), family("more cups", {"cup1"}, {"i2"})}).size(),
              2u);
}

}  // namespace
}  // namespace drag_test
