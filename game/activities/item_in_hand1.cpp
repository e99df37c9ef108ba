/*
 * Carries an item with the pointer and lets its name or tag decide what a contact does with it.
 * During a drag the collider is off and the item sits under the drag layer; letting go turns the
 * collider on, moves it to the home layer and lets it fall, so placing happens on a contact
 * afterwards. A placed item becomes a child of its holder, and that parenting is what later drag
 * events read to find the empty holders. The numbered bags go through a timed scan instead, which
 * ends in methods invoked by name.
 */
#include "game/activities/item_in_hand1.h"

#include <string>

#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Constraints::FreezeAll;

// The hand list needs at least this many entries, since each drag event goes through all 36.
constexpr std::size_t kHands = 36;
// The slots "bag1" to "bag18" use the first 18 entries of hand, the same ones that "handcol1" to
// "handcol18" use.
constexpr std::size_t kBagSlots = 18;
constexpr double kScanSeconds = 3;
constexpr double kOkSeconds = 1;

// The scanner spot of each bag "bag1" to "bag4", in the bag's current parent.
struct ScanSpot {
    const char* bagName;
    float x;
    // Handed to invoke as a string, so it must match a method name registered in describe.
    const char* scanEnd;
};
// The row number is also the index into bags: "bag3" is row 2, shows bags[2], and its Bag3GetTrue
// calls scanEnd(2). Reordering the rows would break that match.
constexpr ScanSpot kScanSpots[] = {
    {"bag1", 788, "Bag1GetTrue"},
    {"bag2", 606, "Bag2GetTrue"},
    {"bag3", 434, "Bag3GetTrue"},
    {"bag4", 1001, "Bag4GetTrue"},
};
constexpr float kScanSpotY = -302;

}  // namespace

void ItemInHand1::onDrag() {
    SceneObject& self = object();
    followPointer(self);
    setBoxCollider(self, false);
    setBodyType(self, engine::BodyType::Dynamic);
    self.moveToLastChild();
    self.setParent(p1);
    setGravityScale(self, 0);
    // After the re-parenting, so the holder this item just left opens again in this same event.
    for (std::size_t i = 0; i < kHands; ++i)
        if (holdsNone(hand[i])) setBoxCollider(hand[i], true);
    // Undoes intoBagSlot: the item's own picture comes back and the placed look goes.
    if (self.name() == "bag") {
        setImage(self, true);
        bag->hide();
    }
    // Undoes bookIntoHand: the first child is the look in the hand, the item's own image the loose
    // one, and one is switched off as the other goes on.
    if (self.name() == "book") {
        setImage(self.child(0).get(), false);
        setImage(self, true);
    }
}

void ItemInHand1::onDragEnd() {
    SceneObject& self = object();
    setBoxCollider(self, true);
    self.setParent(parent);
    // An item taken from a hand may still carry FreezeAll; its position has to be free before
    // gravity can move it.
    freezeRotationOnly(*rb);
    setGravityScale(self, 1);
}

void ItemInHand1::onDragBegin() { take->play(); }

void ItemInHand1::onStart() { startposition = object().worldPosition(); }

void ItemInHand1::onContactBegin(const engine::Contact& contact) {
    SceneObject& self = object();
    SceneObject& other = contact.other();
    auto player = [&] { return self.tag() == "Player"; };
    auto named = [&](const char* name) { return self.name() == name; };
    auto touched = [&](const std::string& name) { return other.name() == name; };
    auto touchedTag = [&](const char* tag) { return other.tag() == tag; };

    // The guard comes last because it judges the holder with the item already inside.
    auto intoHand = [&](const Ref<SceneObject>& holder) {
        self.setParent(holder);
        self.setLocalPosition({0, 0, 0});
        setBodyType(self, engine::BodyType::Kinematic);
        rb->setConstraints(FreezeAll);
        holderGuard(holder);
    };
    // bags[k] stands in for the bag's own image until scanEnd swaps them back.
    auto scan = [&](const ScanSpot& spot, std::size_t k) {
        setImage(self, false);
        self.setLocalPosition({spot.x, kScanSpotY, 0});
        invoke(spot.scanEnd, kScanSeconds);
        bags[k]->show();
    };
    auto intoBagSlot = [&](const Ref<SceneObject>& holder) {
        self.setParent(holder);
        self.setLocalPosition({0, 0, 0});
        self.setLocalScale(1);
        setBodyType(self, engine::BodyType::Kinematic);
        rb->setConstraints(FreezeAll);
        sound->play();
        // The item is parented and frozen in either case; the guard's result decides only whether
        // the placed look replaces its picture.
        if (holderGuard(holder)) {
            setImage(self, false);
            bag->show();
        }
    };
    auto bookIntoHand = [&](const Ref<SceneObject>& holder) {
        self.setParent(holder);
        self.setLocalPosition({0, 0, 0});
        setImage(self.child(0).get(), true);
        setImage(self, false);
        setBodyType(self, engine::BodyType::Kinematic);
        rb->setConstraints(FreezeAll);
        if (holderGuard(holder)) take->play();
    };
    // With prefix "handcol" and n 4 this tests for "handcol4". The names count from 1 and the list
    // from 0, hence hand[n - 1] in the rules.
    auto touchedNumbered = [&](const char* prefix, std::size_t n) { return touched(prefix + std::to_string(n)); };

    // Every rule is tested on every contact, in this order.
    // clang-format off
    for (std::size_t n = 1; n <= kHands; ++n)
        if (player() && touchedNumbered("handcol", n)) intoHand(hand[n - 1]);
    for (std::size_t k = 0; k < std::size(kScanSpots); ++k)
        if (named(kScanSpots[k].bagName) && touched("machine")) scan(kScanSpots[k], k);
    // The item's name must be exactly "bag"; "bag2" counts here only as a slot that is touched.
    for (std::size_t n = 1; n <= kBagSlots; ++n)
        if (named("bag") && touchedNumbered("bag", n)) intoBagSlot(hand[n - 1]);
    // For a book tagged "Player" the first loop has already run intoHand on this contact; this one
    // repeats the placing and adds the change of picture.
    for (std::size_t n = 1; n <= kHands; ++n)
        if (named("book") && touchedNumbered("handcol", n)) bookIntoHand(hand[n - 1]);
    if (player() && touchedTag("Player")) passThrough(self, other);
    if (player() && touchedTag("chair"))  passThrough(self, other);
    if (player() && touchedTag("item"))   passThrough(self, other);
    if (player() && touched("collider"))  self.setParent(&other);
    // clang-format on
}

// Runs 3 seconds after the bag touched the machine; ok then stays for 1 second, so it goes at 4.
void ItemInHand1::scanEnd(std::size_t k) {
    setImage(object(), true);
    bags[k]->hide();
    ok->show();
    invoke("OkGetFalse", kOkSeconds);
}

// The delayed call is given a name and no argument, so each bag has its own method to supply the
// index.
void ItemInHand1::Bag1GetTrue() { scanEnd(0); }
void ItemInHand1::Bag2GetTrue() { scanEnd(1); }
void ItemInHand1::Bag3GetTrue() { scanEnd(2); }
void ItemInHand1::Bag4GetTrue() { scanEnd(3); }
void ItemInHand1::OkGetFalse() { ok->hide(); }
void ItemInHand1::GetTrue() { setImage(object(), true); }

void ItemInHand1::describe(engine::ClassInfo<ItemInHand1>& c) {
    c.slot("hand", &ItemInHand1::hand)
        .slot("ani", &ItemInHand1::ani)
        .slot("bags", &ItemInHand1::bags)
        .slot("parent", &ItemInHand1::parent)
        .slot("ok", &ItemInHand1::ok)
        .slot("p1", &ItemInHand1::p1)
        .slot("bag", &ItemInHand1::bag)
        .slot("rb", &ItemInHand1::rb)
        .slot("eating", &ItemInHand1::eating)
        .slot("take", &ItemInHand1::take)
        .slot("eat", &ItemInHand1::eat)
        .slot("sound", &ItemInHand1::sound)
        .method("Bag1GetTrue", &ItemInHand1::Bag1GetTrue)
        .method("Bag2GetTrue", &ItemInHand1::Bag2GetTrue)
        .method("Bag3GetTrue", &ItemInHand1::Bag3GetTrue)
        .method("Bag4GetTrue", &ItemInHand1::Bag4GetTrue)
        .method("OkGetFalse", &ItemInHand1::OkGetFalse)
        .method("GetTrue", &ItemInHand1::GetTrue);
}

}  // namespace game
