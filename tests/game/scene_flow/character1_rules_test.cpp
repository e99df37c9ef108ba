#include "tests/game/scene_flow/character1_fixture.h"

namespace character1_test {
namespace {

using Character1Rules = Character1Fixture;
using engine::Constraints::FreezeAll;
using engine::Constraints::FreezeRotation;

// The figure kinds the rules tell apart: tagged "Player", named "baby", or both.
struct Kind {
    const char* name;
    const char* tag;
    bool baby;
};
constexpr Kind kPlayer{"c1", "Player", false};
constexpr Kind kBabyPlayer{"baby", "Player", true};
constexpr Kind kBabyOnly{"baby", "Untagged", true};
// The order matters: the offset and height tables below are indexed by position in this array, so
// a new or moved kind needs a matching entry in each of them.
constexpr Kind kKinds[] = {kPlayer, kBabyPlayer, kBabyOnly};

class Character1RulesKinds : public Character1Fixture {
protected:
    // Call this after build, which creates a new figure named "c1" with the tag "Player" and so
    // discards an earlier change.
    void become(const Kind& k) {
        figure->setName(k.name);
        figure->setTag(k.tag);
    }
};

// Compares the position relative to the parent. The holders sit below an object scaled by 0.01, so
// an offset of -60 there is 0.6 world units down.
void expectAt(SceneObject& o, Vec3 local) {
    EXPECT_NEAR(o.localPosition().x, local.x, 1e-3);
    EXPECT_NEAR(o.localPosition().y, local.y, 1e-3);
    EXPECT_NEAR(o.localPosition().z, local.z, 1e-3);
}

// ---------------------------------------------------------------- escalators and flight

TEST_F(Character1Rules, EscalatorsHandTheFigureOverAndAskForTheirSceneAfterThreeSeconds) {
    for (const char* target : {"character up", "character up1"}) {
        SCOPED_TRACE(target);
        build();
        figure->setName("c7");
        animator("liftani").setEnabled(false);
        animator("stair").setEnabled(false);
        figure->setLocalScale(0.3f);

        touch(target);

        EXPECT_EQ(game::StaticVariable::characterName.get(), std::optional<std::string>("c7"));
        EXPECT_EQ(lastLine(), "c7");
        EXPECT_TRUE(animator("liftani").enabled());
        EXPECT_TRUE(animator("stair").enabled());
        EXPECT_EQ(figure->parent(), &at("liftani"));
        expectAt(*figure, {0, 0, 0});
        EXPECT_EQ(figure->localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
        EXPECT_EQ(body().constraints(), FreezeRotation);
        // Neither collider nor gravity change: the figure rides as a dynamic body.
        EXPECT_TRUE(boxOn(*figure));
        EXPECT_EQ(body().gravityScale(), 1);
        EXPECT_EQ(body().bodyType(), engine::BodyType::Dynamic);
        EXPECT_EQ(eng->pendingTimedCalls(), 1u);
        EXPECT_EQ(errors(), 0u);
    }
}

TEST_F(Character1Rules, EveryFurtherDepartureContactAddsAPendingCallAndRewritesTheName) {
    touch("character up");
    figure->setName("c2");
    touch("jump");
    touch("character up1");
    EXPECT_EQ(eng->pendingTimedCalls(), 3u);
    EXPECT_EQ(game::StaticVariable::characterName.get(), std::optional<std::string>("c2"));
}

TEST_F(Character1Rules, FlightShowsItsPicturesAndLeavesTheFigureWhereItIs) {
    figure->setName("c7");
    Vec3 before = figure->worldPosition();
    touch("jump");
    EXPECT_TRUE(at("flyingscene").activeSelf());
    EXPECT_TRUE(at("flyingch").activeSelf());
    EXPECT_EQ(game::StaticVariable::characterName.get(), std::optional<std::string>("c7"));
    EXPECT_TRUE(eng->log().contains("c7"));
    EXPECT_EQ(figure->worldPosition(), before);
    EXPECT_EQ(figure->parent(), &at("Parent"));
    EXPECT_EQ(eng->pendingTimedCalls(), 1u);
}

TEST_F(Character1Rules, DepartureNeedsTheTagPlayer) {
    figure->setTag("Untagged");
    for (const char* name : {"character up", "character up1", "jump"}) touch(name);
    EXPECT_FALSE(game::StaticVariable::characterName.get().has_value());
    EXPECT_EQ(eng->pendingTimedCalls(), 0u);
    EXPECT_FALSE(at("flyingscene").activeSelf());
}

// ---------------------------------------------------------------- scanner, studio, hover boards

TEST_F(Character1RulesKinds, ScannerHoldsTheFigureAtItsOffset) {
    // The entries follow kKinds: -60 for the plain player and -107 for both babies, so the name
    // "baby" takes precedence over the tag "Player" when a figure has both.
    const Vec3 offset[] = {{0, -60, 0}, {0, -107, 0}, {0, -107, 0}};
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        SCOPED_TRACE(kKinds[i].name + std::string("/") + kKinds[i].tag);
        build();
        become(kKinds[i]);
        // A local scale of 0.5 under the 0.01 world object is 0.005 in world units. The move to
        // the scanner keeps that world scale, which is the number checked below.
        figure->setLocalScale(0.5f);

        touch("stand");

        EXPECT_EQ(figure->parent(), &at("scaner"));
        expectAt(*figure, offset[i]);
        EXPECT_EQ(body().constraints(), FreezeAll);
        EXPECT_EQ(animator("lines").lastState(), "scan");
        EXPECT_FALSE(boxOn(at("scaner")));
        // The scanner sets no scale and leaves the own collider on.
        EXPECT_NEAR(figure->worldScale().x, 0.005f, 1e-5);
        EXPECT_TRUE(boxOn(*figure));
    }
}

TEST_F(Character1RulesKinds, StudioPlacesTheFigureAndShowsThePhoto) {
    const Vec3 offset[] = {{-18, -36, 0}, {-33, -98, 0}, {-33, -98, 0}};
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        SCOPED_TRACE(kKinds[i].name + std::string("/") + kKinds[i].tag);
        build();
        become(kKinds[i]);

        touch("studio");

        EXPECT_EQ(figure->parent(), &at("studio"));
        expectAt(*figure, offset[i]);
        EXPECT_EQ(figure->localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
        EXPECT_EQ(body().constraints(), FreezeAll);
        // Unlike the scanner, the studio also switches off the figure's own collider.
        EXPECT_FALSE(boxOn(*figure));
        EXPECT_FALSE(boxOn(at("studio")));
        EXPECT_TRUE(at("photo").activeSelf());
    }
}

TEST_F(Character1RulesKinds, HoverBoardsCarryTheFigureAboveThem) {
    // A board is touched by its object name but looked up by its slot name, so both are listed:
    // "hover board1" is the object in slot hover1.
    const struct {
        const char* board;
        const char* holder;
    } boards[] = {{"hover board1", "hover1"}, {"hover board2", "hover2"}, {"hover board3", "hover3"}};
    const float height[] = {116, 49, 49};
    for (const auto& b : boards)
        for (std::size_t i = 0; i < std::size(kKinds); ++i) {
            SCOPED_TRACE(b.board + std::string(" ") + kKinds[i].name + "/" + kKinds[i].tag);
            build();
            become(kKinds[i]);

            touch(b.board);

            EXPECT_EQ(figure->parent(), &at(b.holder));
            expectAt(*figure, {0, height[i], 0});
            EXPECT_EQ(figure->localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
            EXPECT_EQ(body().constraints(), FreezeAll);
            EXPECT_FALSE(boxOn(*figure));
            EXPECT_FALSE(boxOn(at(b.holder)));
            // One child, the figure itself, is the count at which the guard closes the holder.
            EXPECT_EQ(at(b.holder).childCount(), 1u);
        }
}

TEST_F(Character1Rules, GuardLeavesAHolderWithTwoChildrenOpen) {
    // With one object already inside, the arriving figure is the second child, so the guard's
    // condition fails and the holder's collider stays on. In the studio the photo depends on the
    // same condition and stays hidden.
    for (const char* slotName : {"scaner", "studio", "hover1"}) eng->createObject("earlier figure", slot[slotName]);
    touch("stand");
    EXPECT_TRUE(boxOn(at("scaner")));
    touch("studio");
    EXPECT_TRUE(boxOn(at("studio")));
    EXPECT_FALSE(at("photo").activeSelf());
    touch("hover board1");
    EXPECT_TRUE(boxOn(at("hover1")));
}

// ---------------------------------------------------------------- chair row and chair-or-bed pieces

TEST_F(Character1Rules, ChairRowSeatsTheFigureInTheEntryOfItsNumber) {
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        // Chair numbers start at 1 and list entries at 0, so "chair16" leads to entry 15.
        SceneObject& holder = *chairs[n - 1];
        // This loop keeps one scene, so what the previous seat changed is undone by hand. Chairs
        // already used keep their colliders off, which does not matter because each pass touches a
        // different one.
        figure->setParent(slot["Parent"]);
        figure->getComponent<BoxCollider>()->setEnabled(true);
        at("sitting").hide();
        at("stand").show();

        touch("chair" + std::to_string(n));

        EXPECT_EQ(figure->parent(), &holder);
        expectAt(*figure, {0, 0, 0});
        EXPECT_EQ(figure->localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
        EXPECT_TRUE(at("sitting").activeSelf());
        EXPECT_FALSE(at("stand").activeSelf());
        EXPECT_EQ(body().constraints(), FreezeAll);
        EXPECT_FALSE(boxOn(*figure));
        EXPECT_FALSE(boxOn(holder));
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Character1Rules, ChairRowNeedsTheTagPlayer) {
    // The name "baby" is enough for the scanner, the studio and the hover boards, but not for the
    // chair row.
    figure->setName("baby");
    figure->setTag("Untagged");
    touch("chair5");
    EXPECT_EQ(figure->parent(), &at("Parent"));
    EXPECT_TRUE(boxOn(*chairs[4]));
}

TEST_F(Character1Rules, ChairOrBedPieceTakesThePoseOfTheLookShown) {
    enum Look { Chair, Bed, Both, Neither };
    // Each piece has its own pair of look objects but shares its holder with the chair row:
    // "Chair2" and "chair2" both lead to entry 1.
    const struct {
        const char* piece;
        std::size_t entry;
        const char* chairLook;
        const char* bedLook;
    } pieces[] = {{"Chair2", 1, "CHAIR", "BED"}, {"Chair3", 2, "CHAIR1", "BED1"}, {"Chair4", 3, "CHAIR2", "BED2"}};
    const Vec3 lying{80, -37, 0};
    for (const auto& p : pieces)
        for (Look look : {Chair, Bed, Both, Neither}) {
            SCOPED_TRACE(p.piece + std::string(" look ") + std::to_string(look));
            build();
            // These values differ from both the seated and the lying pose. With neither look shown
            // they must survive the new parent, 0.3 x 0.01 giving a world scale of 0.003.
            figure->setLocalScale(0.3f);
            figure->setLocalRotation(10);
            at(p.chairLook).setActive(look == Chair || look == Both);
            at(p.bedLook).setActive(look == Bed || look == Both);

            touch(p.piece);

            SceneObject& holder = *chairs[p.entry];
            // Parenting, freezing and both colliders do not depend on the look, so these four
            // checks come before the cases split.
            EXPECT_EQ(figure->parent(), &holder);
            EXPECT_EQ(body().constraints(), FreezeAll);
            EXPECT_FALSE(boxOn(*figure));
            EXPECT_FALSE(boxOn(holder));
            if (look == Chair) {
                EXPECT_TRUE(at("sitting").activeSelf());
                EXPECT_FALSE(at("stand").activeSelf());
                expectAt(*figure, {0, 0, 0});
                EXPECT_EQ(figure->localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
            } else if (look == Bed || look == Both) {
                // The bed wins when both looks are shown, so Both ends in the lying pose and not
                // the seated one.
                EXPECT_FALSE(at("sitting").activeSelf());
                EXPECT_TRUE(at("stand").activeSelf());
                expectAt(*figure, lying);
                // The angle is set, not added: this figure starts at 10 and still ends at -80, as
                // does the unrotated one in the next test.
                EXPECT_NEAR(figure->localRotation(), -80, 1e-3);
                EXPECT_NEAR(figure->localScale().x, 0.626536f, 1e-6);
            } else {
                // Neither look: the carried pose stays under the new parent.
                EXPECT_NEAR(figure->worldScale().x, 0.003f, 1e-5);
                EXPECT_NEAR(figure->worldRotation(), 10, 1e-3);
                EXPECT_FALSE(at("sitting").activeSelf());
            }
        }
}

TEST_F(Character1Rules, ChairAndChairOrBedPieceAreDifferentTargets) {
    at("BED").show();
    at("CHAIR").hide();
    touch("chair2");  // the chair row: seated, whatever look the piece shows
    EXPECT_EQ(figure->parent(), chairs[1]);
    EXPECT_TRUE(at("sitting").activeSelf());
    EXPECT_EQ(figure->localRotation(), 0);

    // The first half left the figure seated in the same holder, so the second half needs a new
    // scene, and the looks have to be set again in it.
    build();
    at("BED").show();
    at("CHAIR").hide();
    touch("Chair2");
    EXPECT_EQ(figure->parent(), chairs[1]);
    EXPECT_FALSE(at("sitting").activeSelf());
    EXPECT_NEAR(figure->localRotation(), -80, 1e-3);
}

// ---------------------------------------------------------------- names that match nothing

TEST_F(Character1Rules, NamesThatDifferInCaseOrSpellingFireNothing) {
    for (const char* name : {"Chair5", "CHAIR1", "chair0", "chair17", "Studio", "stand ", "Stand", "hover board4",
                             "Hover board1", "character Up", "character up2", "Jump", "chair2 ", "Chair1", "Chair5"}) {
        SCOPED_TRACE(name);
        touch(name);
        EXPECT_EQ(figure->parent(), &at("Parent"));
        EXPECT_TRUE(boxOn(*figure));
    }
    EXPECT_EQ(eng->pendingTimedCalls(), 0u);
    EXPECT_FALSE(game::StaticVariable::characterName.get().has_value());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Character1Rules, AFigureNeitherPlayerNorBabyFiresNoRule) {
    // Both values differ from the accepted ones only in case, so neither the tag nor the name lets
    // the figure in.
    figure->setTag("player");
    figure->setName("Baby");
    for (const char* name : {"stand", "studio", "chair1", "Chair2", "hover board1", "jump", "character up"})
        touch(name);
    EXPECT_EQ(figure->parent(), &at("Parent"));
    EXPECT_EQ(eng->pendingTimedCalls(), 0u);
    EXPECT_EQ(errors(), 0u);
}

// ---------------------------------------------------------------- faults

TEST_F(Character1Rules, EmptySlotEndsTheRuleAtThatStepWithOneLoggedFault) {
    set("lines", engine::ObjectPtr{});
    // The checks below fix the order of the scanner rule: parent, offset and freeze come first,
    // then the animation on "lines", then the guard that closes the holder. A fault at the
    // animation keeps the first three and skips the guard.
    touch("stand");
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(eng->log().contains("lines"));
    EXPECT_EQ(figure->parent(), &at("scaner"));
    expectAt(*figure, {0, -60, 0});
    EXPECT_EQ(body().constraints(), FreezeAll);
    EXPECT_TRUE(boxOn(at("scaner")));  // the guard comes after the fault

    touch("studio");  // the next contact is handled normally
    EXPECT_EQ(figure->parent(), &at("studio"));
    EXPECT_EQ(errors(), 1u);
}

TEST_F(Character1Rules, ShortChairListFaultsOnlyForTheMissingEntries) {
    std::vector<engine::ObjectPtr> list;
    for (int i = 0; i < 10; ++i) list.push_back(shared(*chairs[i]));
    set("chair", list);
    // "chair12" needs entry 11 while the list ends at entry 9. The fault comes before the figure
    // is moved, so it keeps its home parent; "chair3" needs entry 2 and works as usual.
    touch("chair12");
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(figure->parent(), &at("Parent"));
    touch("chair3");
    EXPECT_EQ(figure->parent(), chairs[2]);
    EXPECT_EQ(errors(), 1u);
}

// ---------------------------------------------------------------- pass-through, through real physics

class Character1PassThrough : public Character1RulesKinds {
protected:
    // Drops the figure from just above a platform; true when it ends up below it.
    bool fallsThrough(const Kind& k, const std::string& platformName, const std::string& platformTag) {
        // Each call starts from an empty drop zone, so platforms of earlier calls cannot catch the
        // figure.
        build();
        become(k);
        SceneObject& platform = eng->createObject(platformName);
        platform.setTag(platformTag);
        // The platform's top is at y -3.8. The figure's box reaches 0.8 below its centre, so from
        // -2.5 it starts with its lower edge at -3.3, half a unit above. At x 8.5 both are clear
        // of the chair row, which ends at 7.4.
        platform.setLocalPosition({8.5f, -4, 0});
        platform.addComponent<BoxCollider>().size = {2, 0.4f};
        figure->setWorldPosition({8.5f, -2.5f, 0});
        // Locked rotation keeps the figure from tipping over the platform, so its height alone
        // tells the outcome.
        body().setConstraints(FreezeRotation);
        eng->run(1.5);
        EXPECT_EQ(errors(), 0u);
        // A figure that is held rests with its centre near -3.8 + 0.8 = -3, well above the limit
        // of -5; one that passes through keeps falling and goes below it.
        return figure->worldPosition().y < -5;
    }
};

TEST_F(Character1PassThrough, PlayerPassesThroughItsTags) {
    for (const char* tag : {"Finish", "bubble", "bubble1", "eat", "item", "Player", "col"})
        EXPECT_TRUE(fallsThrough(kPlayer, "thing", tag)) << tag;
    // Tags are matched whole and with case as well: "items" does not count as "item", nor "Col" as
    // "col".
    for (const char* tag : {"Untagged", "Bubble", "items", "Col"})
        EXPECT_FALSE(fallsThrough(kPlayer, "thing", tag)) << tag;
}

TEST_F(Character1PassThrough, BabyPassesThroughItsOwnTagsAndTheFlightTarget) {
    for (const char* tag : {"Finish", "col", "eat", "item", "Player"})
        EXPECT_TRUE(fallsThrough(kBabyOnly, "thing", tag)) << tag;
    // Here the target's name lets the baby through, since an object tagged "Untagged" is not
    // passed by its tag.
    EXPECT_TRUE(fallsThrough(kBabyOnly, "jump", "Untagged"));
    // "bubble" objects stop a "baby" unless it is also tagged "Player".
    EXPECT_FALSE(fallsThrough(kBabyOnly, "thing", "bubble"));
    EXPECT_FALSE(fallsThrough(kBabyOnly, "thing", "bubble1"));
    EXPECT_TRUE(fallsThrough(kBabyPlayer, "thing", "bubble"));
}

TEST_F(Character1PassThrough, PlayerStaysOnTheFlightTargetAndABabyPlayerFliesAndFallsThrough) {
    EXPECT_FALSE(fallsThrough(kPlayer, "jump", "Untagged"));
    EXPECT_TRUE(at("flyingscene").activeSelf());
    EXPECT_TRUE(fallsThrough(kBabyPlayer, "jump", "Untagged"));
    EXPECT_TRUE(at("flyingch").activeSelf());
    EXPECT_EQ(game::StaticVariable::characterName.get(), std::optional<std::string>("baby"));
}

}  // namespace
}  // namespace character1_test
