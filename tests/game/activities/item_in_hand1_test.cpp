/*
 * Builds one item with a numbered list of holders in a fresh world for each case, makes it touch,
 * drag or fall, then checks where it hangs, how its body and the colliders are set, and which
 * pictures and sounds are on. A contact picks a rule by the item's name and tag and the touched
 * object's name; the number N in that name leads to entry N-1 of a list. A drag undoes the hold,
 * and a release hands the item back to its home layer. The scanner tests step the clock in small
 * frames, because their effects arrive by timed calls.
 */
#include <optional>

#include "game/activities/item_in_hand1.h"
#include "tests/game/activities/activity_fixture.h"

namespace activities_test {
namespace {

using engine::AudioSource;
using engine::BodyType;
using engine::Constraints::FreezeAll;
using engine::Constraints::FreezeRotation;

// An item on its home layer with 36 holders, the scanner's pictures and OK sign, and its sounds.
class ItemTest : public ActivityFixture {
protected:
    SceneObject* it = nullptr;
    SceneObject* home = nullptr;
    SceneObject* carried = nullptr;
    SceneObject* ok = nullptr;
    // Child 1 of the item, hidden until the bag has been placed alone in a slot.
    SceneObject* placedLook = nullptr;
    // Both lists are indexed from 0 while the names count from 1: "handcol5" leads to holders[4],
    // "bag2" to pictures[1].
    std::vector<SceneObject*> holders, pictures;
    game::ItemInHand1* c = nullptr;

    // A default item for tests that need no special name; the others call build() again and drop
    // this one.
    void SetUp() override { build("cup", "Player"); }

    // May be called many times in one test. Everything is made anew after fresh(), so pointers
    // kept from an earlier build must not be used afterwards, and errors() and playCount() start
    // again at zero.
    void build(const std::string& name, const std::string& tag, std::size_t holderCount = 36) {
        fresh();
        holders.clear();
        pictures.clear();
        home = &add("home");
        carried = &add("carried");
        // The holders are named "holder N", not "handcolN" or "bagN". A test that touches
        // "handcol5" and finds the item in holders[4] therefore shows that the item goes to the
        // list entry, not to the object it touched.
        for (std::size_t i = 0; i < holderCount; ++i)
            holders.push_back(&boxed("holder " + std::to_string(i + 1), nullptr, {100.0f * i, 300, 0}));
        for (int k = 1; k <= 4; ++k) pictures.push_back(&add("scan picture " + std::to_string(k)));
        for (auto* p : pictures) p->hide();
        ok = &add("ok sign");
        ok->hide();
        it = &item(name, tag, home);
        it->setLocalPosition({-500, 0, 0});
        // Has to be the first child added, since cover() reads child 0; its picture starts
        // switched off, so a test can see it come on.
        add("cover", it).addComponent<engine::Image>().setEnabled(false);
        placedLook = &add("placed look", it);
        placedLook->hide();
        c = &it->addComponent<game::ItemInHand1>();
        // One list serves both families: "handcol1" and "bag1" each lead to holders[0].
        setSlot(*c, "hand", shared(holders));
        setSlot(*c, "bags", shared(pictures));
        setSlot(*c, "parent", shared(*home));
        setSlot(*c, "p1", shared(*carried));
        setSlot(*c, "ok", shared(*ok));
        setSlot(*c, "bag", shared(*placedLook));
        setSlot(*c, "rb", shared(bodyOf(*it)));
        setSlot(*c, "take", shared(add("take").addComponent<AudioSource>()));
        setSlot(*c, "sound", shared(add("sound").addComponent<AudioSource>()));
    }

    // The audio objects carry the same names as their slots, so one string finds both.
    int plays(const char* slot) { return eng->find(slot, false)->getComponent<AudioSource>()->playCount(); }
    SceneObject& cover() { return *it->child(0); }
    // Untouched state: a single closed holder is enough to fail, even if the item itself still
    // hangs at home.
    void expectLoose() {
        EXPECT_EQ(it->parent(), home);
        EXPECT_EQ(bodyOf(*it).bodyType(), BodyType::Dynamic);
        for (auto* h : holders) EXPECT_TRUE(boxOn(*h));
    }
    // Checks the whole hold at once: centred in the holder, body frozen and kinematic, and exactly
    // one collider closed. A neighbour closed by an index that is off by one would show up here.
    void expectHeldIn(std::size_t index) {
        EXPECT_EQ(it->parent(), holders[index]);
        expectNear(it->localPosition(), {0, 0, 0});
        EXPECT_EQ(bodyOf(*it).bodyType(), BodyType::Kinematic);
        EXPECT_EQ(bodyOf(*it).constraints(), FreezeAll);
        for (std::size_t i = 0; i < holders.size(); ++i) EXPECT_EQ(boxOn(*holders[i]), i != index) << i;
    }
};

// ---------------------------------------------------------------- hands and bag slots

TEST_F(ItemTest, ThingsTaggedPlayerAndBooksGoIntoTheHandOfTheirNumber) {
    // The name and the tag are separate ways in. "book" fits without a tag, "cup" fits only by its
    // tag, and "Book" fails because case counts.
    const struct {
        const char* name;
        const char* tag;
        bool fits;
        bool book;
    } kinds[] = {
        {"cup", "Player", true, false},
        {"book", "Untagged", true, true},
        // Snapped by the hand row and then by the book row into the same hand; `take` plays once.
        {"book", "Player", true, true},
        {"Book", "item", false, false},
        {"bag", "Untagged", false, false},
    };
    for (const auto& kind : kinds)
        for (int n : {1, 2, 17, 35, 36}) {
            SCOPED_TRACE(std::string(kind.name) + "/" + kind.tag + " on handcol" + std::to_string(n));
            build(kind.name, kind.tag);
            // A scale other than 1 makes a reset visible: the layer scales by 0.01, so 0.5 must
            // still read 0.005 in the world after the snap.
            it->setLocalScale(0.5f);
            touch(*it, "handcol" + std::to_string(n));
            if (!kind.fits) {
                expectLoose();
                continue;
            }
            expectHeldIn(n - 1);
            EXPECT_NEAR(it->worldScale().x, 0.005f, 1e-6);  // no scale step
            EXPECT_TRUE(boxOn(*it));
            EXPECT_EQ(imageOn(*it), !kind.book);
            EXPECT_EQ(imageOn(cover()), kind.book);
            // Only the book rule plays `take`; a cup lands silently.
            EXPECT_EQ(plays("take"), kind.book ? 1 : 0);
            EXPECT_EQ(plays("sound"), 0);
            EXPECT_EQ(errors(), 0u) << lastLine();
        }
}

TEST_F(ItemTest, TheBagGoesIntoTheSlotOfItsNumberAndShowsItsPlacedLook) {
    // Both ends of the range 1 to 18 and two numbers between them.
    for (int n : {1, 2, 9, 18}) {
        SCOPED_TRACE(n);
        build("bag", "Untagged");
        it->setLocalScale(0.5f);
        touch(*it, "bag" + std::to_string(n));
        expectHeldIn(n - 1);
        // Unlike a hand, a bag slot resets the scale: the 0.5 set above becomes 1.
        EXPECT_EQ(it->localScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(plays("sound"), 1);
        EXPECT_FALSE(imageOn(*it));
        EXPECT_TRUE(placedLook->activeSelf());
    }
}

TEST_F(ItemTest, NamesOutsideTheFamiliesOrDifferingInCaseSnapNothing) {
    const struct {
        const char* name;
        const char* tag;
        const char* touched;
    } misses[] = {
        {"cup", "Player", "handcol0"}, {"cup", "Player", "handcol37"}, {"cup", "Player", "Handcol1"},
        {"cup", "Player", "bag1"},     {"bag", "Untagged", "bag19"},   {"bag", "Untagged", "bag0"},
        {"bag", "Untagged", "Bag1"},   {"book", "Untagged", "bag2"},   {"cup", "player", "handcol1"},
    };
    // The misses sit just outside each range (0 and 37 for hands, 0 and 19 for bag slots), cross
    // the two families, or differ only in a capital letter.
    for (const auto& m : misses) {
        SCOPED_TRACE(std::string(m.name) + "/" + m.tag + " on " + m.touched);
        build(m.name, m.tag);
        touch(*it, m.touched);
        expectLoose();
        EXPECT_EQ(plays("sound") + plays("take"), 0);
        // A scan started by mistake would leave a timed call waiting even though nothing has moved
        // yet.
        EXPECT_EQ(eng->pendingTimedCalls(), 0u);
    }
}

TEST_F(ItemTest, AHolderThatGetsASecondThingRunsNoGuardedStep) {
    // Two contacts with one empty holder in the same physics step: the first closes it, the
    // second still lands there but finds two children.
    for (const char* name : {"bag", "book"}) {
        SCOPED_TRACE(name);
        build(name, "Untagged");
        // Put in by hand, not by a contact, so the holder's collider is still open. That it stays
        // open below shows that the closing step was skipped for the second child.
        add("first thing", holders[2]);
        // `name` is a plain char pointer, so one side has to be a std::string for the text to be
        // compared and not the addresses.
        touch(*it, name == std::string("bag") ? "bag3" : "handcol3");
        EXPECT_EQ(it->parent(), holders[2]);
        EXPECT_TRUE(boxOn(*holders[2]));
        EXPECT_EQ(plays("take"), 0);
        if (name == std::string("bag")) {
            EXPECT_EQ(plays("sound"), 1);  // the bag's sound is not guarded
            EXPECT_TRUE(imageOn(*it));
            EXPECT_FALSE(placedLook->activeSelf());
        } else {
            EXPECT_FALSE(imageOn(*it));  // the book's look is not guarded either
            EXPECT_TRUE(imageOn(cover()));
        }
    }
}

TEST_F(ItemTest, TwoThingsReachingAnEmptyHandInOneStepBothLandInIt) {
    SceneObject& second = item("teddy", "Player", home);
    auto& c2 = second.addComponent<game::ItemInHand1>();
    // The second item shares the holder list and the `take` sound with the first, so both act on
    // the same hand.
    setSlot(c2, "hand", shared(holders));
    setSlot(c2, "parent", shared(*home));
    setSlot(c2, "p1", shared(*carried));
    setSlot(c2, "rb", shared(bodyOf(second)));
    setSlot(c2, "take", shared(*eng->find("take", false)->getComponent<AudioSource>()));
    // Side by side above a wide hand: they fall alike and touch it in the same step.
    holders[0]->setName("handcol1");
    // The hand is centred at x 0 and 100 wide, so it reaches from -50 to 50 and lies under both
    // items at -25 and 25.
    holders[0]->getComponent<BoxCollider>()->size = {100, 20};
    it->setLocalPosition({-25, 350, 0});
    second.setLocalPosition({25, 350, 0});

    eng->run(1.0);

    EXPECT_EQ(it->parent(), holders[0]);
    EXPECT_EQ(second.parent(), holders[0]);
    EXPECT_FALSE(boxOn(*holders[0]));
    // The hand opens again only when both have been taken out.
    dragEvent(*it, screenOf(-5, 0));
    releaseEvent();
    // The second item is still a child of this hand, so taking out the first must not open it.
    EXPECT_FALSE(boxOn(*holders[0]));
    dragEvent(second, screenOf(-6, 0));
    EXPECT_TRUE(boxOn(*holders[0]));
    EXPECT_EQ(errors(), 0u) << lastLine();
}

// ---------------------------------------------------------------- drag step and release

TEST_F(ItemTest, TakingAThingOutReopensItsHolderAndEveryEmptyOneInTheSameEvent) {
    touch(*it, "handcol5");
    ASSERT_EQ(it->parent(), holders[4]);
    // Closed without a child, so only a pass over the whole list can open it; reopening just the
    // holder the item left would miss it.
    holders[7]->getComponent<BoxCollider>()->setEnabled(false);  // empty, yet closed
    add("other thing", holders[9]);
    holders[9]->getComponent<BoxCollider>()->setEnabled(false);

    // One drag event has to do all of the following: change the parent, follow the pointer, reopen
    // the holders and switch off the item's own collider.
    dragEvent(*it, screenOf(-9.5f, 5.5f));

    EXPECT_EQ(it->parent(), carried);
    expectNear(it->worldPosition(), {-9.5f, 5.5f, 0});  // no world box
    EXPECT_TRUE(boxOn(*holders[4]));
    EXPECT_TRUE(boxOn(*holders[7]));
    EXPECT_FALSE(boxOn(*holders[9]));
    EXPECT_FALSE(boxOn(*it));
    EXPECT_EQ(bodyOf(*it).bodyType(), BodyType::Dynamic);
    EXPECT_EQ(bodyOf(*it).gravityScale(), 0);
    EXPECT_EQ(bodyOf(*it).constraints(), FreezeAll);  // the drag step leaves them as the hand set them
    EXPECT_EQ(plays("take"), 1);

    releaseEvent();
    EXPECT_EQ(it->parent(), home);
    EXPECT_TRUE(boxOn(*it));
    // Only the release lifts the full freeze. Rotation stays locked, so the item falls without
    // tipping over.
    EXPECT_EQ(bodyOf(*it).constraints(), FreezeRotation);
    EXPECT_EQ(bodyOf(*it).gravityScale(), 1);
    EXPECT_EQ(bodyOf(*it).bodyType(), BodyType::Dynamic);
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(ItemTest, ADragBringsBackTheOwnPictureOfABookAndOfTheBag) {
    // The contact comes first because it is what hides the item's own picture; the drag then has
    // something to undo.
    build("book", "Untagged");
    touch(*it, "handcol1");
    dragEvent(*it, screenOf(0, 0));
    EXPECT_TRUE(imageOn(*it));
    EXPECT_FALSE(imageOn(cover()));

    build("bag", "Untagged");
    touch(*it, "bag1");
    dragEvent(*it, screenOf(0, 0));
    EXPECT_TRUE(imageOn(*it));
    EXPECT_FALSE(placedLook->activeSelf());

    // Other names keep their picture as it is.
    build("bag1", "Untagged");
    // Switched off by hand: "bag1" is not "bag", so the drag must leave it off.
    it->getComponent<engine::Image>()->setEnabled(false);
    dragEvent(*it, screenOf(0, 0));
    EXPECT_FALSE(imageOn(*it));
    EXPECT_EQ(errors(), 0u) << lastLine();
}

// ---------------------------------------------------------------- the baggage scanner

class ScannerTest : public ItemTest {
protected:
    SceneObject* machine = nullptr;
    // The machine comes after build(), which starts a new world and would leave an older pointer
    // behind.
    void scanBag(int k) {
        build("bag" + std::to_string(k), "Untagged");
        machine = &boxed("machine");
    }
    void advance(double seconds) {
        // Rounds to whole frames of 0.01 s. The 0.5 guards against a product such as 2.51 * 100
        // falling just short of 251 and losing a frame.
        const int frames = static_cast<int>(seconds * 100 + 0.5);
        for (int i = 0; i < frames; ++i) eng->tick(0.01);
    }
};

TEST_F(ScannerTest, EachBagGoesToItsSpotAndIsScannedForThreeSeconds) {
    // Local x per bag, entry k-1: "bag1" goes to 788 and "bag4" to 1001.
    const float spotX[] = {788, 606, 434, 1001};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        scanBag(k);
        touch(*it, *machine);

        EXPECT_EQ(it->parent(), home);  // no new parent: the spot is in the current one
        expectNear(it->localPosition(), {spotX[k - 1], -302, 0});
        EXPECT_FALSE(imageOn(*it));
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(pictures[j - 1]->activeSelf(), j == k) << j;
        EXPECT_FALSE(ok->activeSelf());

        // Checks lie 0.01 s either side of each deadline: 2.99 and 3.01 around the scan end at 3
        // s, then 3.99 and 4.01 around the sign going out at 4 s.
        advance(2.99);
        EXPECT_FALSE(imageOn(*it));
        advance(0.02);
        EXPECT_TRUE(imageOn(*it));
        EXPECT_FALSE(pictures[k - 1]->activeSelf());
        EXPECT_TRUE(ok->activeSelf());
        advance(0.98);
        EXPECT_TRUE(ok->activeSelf());
        advance(0.02);
        EXPECT_FALSE(ok->activeSelf());
        EXPECT_EQ(eng->pendingTimedCalls(), 0u);
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

TEST_F(ScannerTest, ASecondContactWithinTheScanPutsTheBagBackAndEndsItsOwnScanLater) {
    scanBag(2);
    touch(*it, *machine);
    advance(1.5);
    // Moved off its spot, so the check after the second contact cannot pass on the position left
    // by the first.
    it->setLocalPosition({0, 0, 0});
    // Neither contact cancels the other's timed calls. Scans start at 0 and 1.5 s, end at 3 and
    // 4.5 s, and put the sign out at 4 and 5.5 s; the checks fall 0.01 s after these times.
    touch(*it, *machine);
    expectNear(it->localPosition(), {606, -302, 0});

    advance(1.51);  // 3 s after the first contact: the picture comes back
    EXPECT_TRUE(imageOn(*it));
    EXPECT_FALSE(pictures[1]->activeSelf());
    EXPECT_TRUE(ok->activeSelf());
    advance(1.0);  // the first sign goes out
    EXPECT_FALSE(ok->activeSelf());
    advance(0.5);  // the second scan end shows it again for its own second
    EXPECT_TRUE(ok->activeSelf());
    advance(1.0);
    EXPECT_FALSE(ok->activeSelf());
}

TEST_F(ScannerTest, TwoBagsSharingTheSignLoseItOneSecondAfterTheFirstScanEnd) {
    scanBag(1);
    SceneObject& first = *it;
    SceneObject& second = item("bag3", "Untagged", home);
    auto& c2 = second.addComponent<game::ItemInHand1>();
    setSlot(c2, "bags", shared(pictures));
    setSlot(c2, "ok", shared(*ok));

    touch(first, *machine);
    advance(0.5);
    // The scans end at 3 and 3.5 s. Both show the one sign, and the first call to hide it, at 4 s,
    // wins over the later one at 4.5 s.
    touch(second, *machine);
    EXPECT_TRUE(pictures[0]->activeSelf());
    EXPECT_TRUE(pictures[2]->activeSelf());

    advance(2.51);  // first scan end
    EXPECT_TRUE(ok->activeSelf());
    EXPECT_TRUE(pictures[2]->activeSelf());
    advance(0.5);  // second scan end
    EXPECT_FALSE(pictures[2]->activeSelf());
    advance(0.5);  // 1 s after the first: out, though the second asked for 0.5 s more
    EXPECT_FALSE(ok->activeSelf());
    advance(0.5);
    EXPECT_FALSE(ok->activeSelf());
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(ScannerTest, ABagTakenOutOfTheScannerEarlyStaysWithoutItsPictureUntilItsScanEnd) {
    scanBag(4);
    touch(*it, *machine);
    advance(1);
    // Taking the bag out does not stop the timed call: its picture is still off after the release
    // and returns at 3 s, together with the sign.
    dragEvent(*it, screenOf(2, 2));
    releaseEvent();
    EXPECT_FALSE(imageOn(*it));
    advance(2.01);
    EXPECT_TRUE(imageOn(*it));
    EXPECT_TRUE(ok->activeSelf());
}

// ---------------------------------------------------------------- pass-through and "collider"

TEST_F(ItemTest, ThingsTaggedPlayerFallThroughOtherThingsSeatsAndItemsOnly) {
    // Passing through needs the item's own tag "Player" and one of three tags on the other object,
    // all matched by case: "chair" lets it through, "Chair" stops it.
    const struct {
        const char* ownTag;
        const char* otherTag;
        bool through;
    } cases[] = {
        {"Player", "Player", true}, {"Player", "chair", true},     {"Player", "item", true},
        {"Player", "Chair", false}, {"Player", "Untagged", false}, {"item", "chair", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.ownTag) + " on " + k.otherTag);
        build("cup", k.ownTag);
        it->setLocalPosition({0, 100, 0});
        SceneObject& below = boxed("below");
        below.setTag(k.otherTag);
        below.getComponent<BoxCollider>()->size = {200, 20};
        eng->run(1.0);
        // After a second of falling, being lower than the object means it went through; resting on
        // top leaves it higher.
        EXPECT_EQ(it->worldPosition().y < below.worldPosition().y, k.through) << it->worldPosition().y;
    }
}

TEST_F(ItemTest, ThingsTaggedPlayerRideOnTheObjectNamedCollider) {
    it->setLocalPosition({100, 50, 0});
    SceneObject& cart = boxed("collider");
    cart.setLocalPosition({100, 0, 0});
    touch(*it, cart);
    EXPECT_EQ(it->parent(), &cart);
    // The change of parent keeps the world place: local (100, 50) at scale 0.01 is (1, 0.5).
    // Moving the cart from 100 to 300 then carries the item to x 3.
    expectNear(it->worldPosition(), {1, 0.5f, 0});
    EXPECT_EQ(bodyOf(*it).bodyType(), BodyType::Dynamic);
    cart.setLocalPosition({300, 0, 0});
    EXPECT_NEAR(it->worldPosition().x, 3, 1e-4);

    build("cup", "Untagged");
    touch(*it, "collider");
    EXPECT_EQ(it->parent(), home);
}

// ---------------------------------------------------------------- faults

TEST_F(ItemTest, ShortListsAndMissingPartsEndTheHandlerWithOneFault) {
    // With 20 holders instead of 36, the drag's pass over the hands runs off the end of the list.
    build("cup", "Player", 20);
    dragEvent(*it, screenOf(0, 0));
    EXPECT_EQ(errors(), 1u);
    EXPECT_NE(lastLine().find("hand"), std::string::npos) << lastLine();
    EXPECT_EQ(it->parent(), carried);  // the steps before stay done
    releaseEvent();
    EXPECT_EQ(errors(), 1u);  // the next event is handled normally
    EXPECT_EQ(it->parent(), home);

    // Number 30 needs entry 29 of a list of 20, which faults again; number 3 still works, so a
    // short list spoils only the numbers beyond it.
    touch(*it, "handcol30");
    EXPECT_EQ(errors(), 2u);
    touch(*it, "handcol3");
    EXPECT_EQ(it->parent(), holders[2]);

    // A seat without a collider: the pass-through faults, and the rules after it do not run.
    build("cup", "Player");
    // Named "collider" so that the ride-along rule would also match; the item staying at home
    // shows that the fault ended the handler before that rule.
    SceneObject& seat = add("collider");
    seat.setTag("chair");
    touch(*it, seat);
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(it->parent(), home);

    // A book without its cover.
    build("book", "Untagged");
    // The item is already in the hand when the missing child is needed, so the parent has changed
    // although the handler faulted.
    eng->destroy(cover());
    touch(*it, "handcol1");
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(it->parent(), holders[0]);
}

}  // namespace
}  // namespace activities_test
