/*
 * Lets the pointer carry a scene item and settles the item when it touches something it belongs
 * to. The item's name decides its behaviour: each drag step puts it in the carried state of its
 * kind, release restores gravity or sends it home, and a beginning contact looks up a placement
 * rule for the two names and runs the rule's steps. A rule can switch the component off, which
 * pauses dragging until a timed call enables it again. Carrying and placing work on the same body,
 * colliders, parent and constraints, so each must set what the other may have changed.
 */
#include "game/placement/drag.h"

#include <string>
#include <unordered_map>

#include "engine/ui.h"
#include "game/placement/placement_table.h"
#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::Ref;
using engine::SceneObject;
using Slot = Ref<SceneObject> drag::*;

// The bag box differs from the figure box in its third bound alone, -4.0 against -3.5.
constexpr WorldBox kFigureBox{-7.5f, 7.5f, -3.5f, 1.0f};
constexpr WorldBox kBagBox{-7.5f, 7.5f, -4.0f, 1.0f};
constexpr float kFigureScale = 0.7f;
constexpr double kResumeDelay = 1.0;
// Used twice in a row: signtru runs 1.5 after the rule and drgtru 1.5 after that, so a rule with
// SignCall gives dragging back after 3.0 in all.
constexpr double kSignDelay = 1.5;

// These tables are indexed by number minus 1, so their order is part of their meaning: figure 4 is
// held by kHolders[3], c4parent, and its two hands are kHands[3], i4 and i4a.
constexpr Slot kHolders[] = {&drag::c1parent, &drag::c2parent,  &drag::c3parent,  &drag::c4parent,
                             &drag::c5parent, &drag::c6parent,  &drag::c7parent,  &drag::c8parent,
                             &drag::c9parent, &drag::c10parent, &drag::c11parent, &drag::c12parent};
constexpr Slot kHands[][2] = {{&drag::i1, &drag::i1a},   {&drag::i2, &drag::i2a},   {&drag::i3, &drag::i3a},
                              {&drag::i4, &drag::i4a},   {&drag::i5, &drag::i5a},   {&drag::i6, &drag::i6a},
                              {&drag::i7, &drag::i7a},   {&drag::i8, &drag::i8a},   {&drag::i9, &drag::i9a},
                              {&drag::i10, &drag::i10a}, {&drag::i11, &drag::i11a}, {&drag::i12, &drag::i12a}};
constexpr Slot kTicketAnimators[] = {&drag::blu, &drag::red, &drag::gren};
constexpr Slot kCheckAnimators[] = {&drag::b1, &drag::b2, &drag::b3, &drag::b4};
// Runs parallel to kCheckAnimators: bag 3 takes b3parent here and the animator b3 there.
constexpr Slot kCheckHolders[] = {&drag::b1parent, &drag::b2parent, &drag::b3parent, &drag::b4parent};

// The kinds of object, told apart by exact name; `number` is the name's own number
// ("c4" is figure 4, "rtic" ticket 2).
enum class Kind { None, Figure, Bag, Flower, Ticket, Cup, Sweet, HomeOnly };
// The defaults are the answer for an unknown name: no kind, and a number that must not be used as
// an index.
struct Named {
    Kind kind = Kind::None;
    int number = 0;
};

// The table is built once, at the first call, and then only read. Matching is exact, so "c12"
// gives figure 12, while "c13" or "C4" gives Kind::None. The counts passed to numbered keep a
// figure's number within 1 to 12, which lets the carry functions index their tables without a
// check.
Named kindOf(const std::string& name) {
    static const std::unordered_map<std::string, Named> kinds = [] {
        std::unordered_map<std::string, Named> m;
        auto numbered = [&m](const char* stem, int count, Kind kind) {
            for (int n = 1; n <= count; ++n) m[stem + std::to_string(n)] = {kind, n};
        };
        numbered("c", 12, Kind::Figure);
        numbered("bag", 4, Kind::Bag);
        numbered("f", 8, Kind::Flower);
        numbered("cup", 5, Kind::Cup);
        numbered("d", 4, Kind::Sweet);
        m["btic"] = {Kind::Ticket, 1};
        m["rtic"] = {Kind::Ticket, 2};
        m["gtic"] = {Kind::Ticket, 3};
        for (const char* n : {"orange can", "cola can", "sugar"}) m[n] = {Kind::HomeOnly, 0};
        return m;
    }();
    auto it = kinds.find(name);
    return it == kinds.end() ? Named{} : it->second;
}

}  // namespace

// The three methods are registered under the very strings that runRule and signtru pass to invoke,
// so a renaming has to change both places.
void drag::describe(engine::ClassInfo<drag>& c) {
    c.slot("parent", &drag::parent)
        .slot("c1parent", &drag::c1parent)
        .slot("flowertable", &drag::flowertable)
        .slot("c2parent", &drag::c2parent)
        .slot("c3parent", &drag::c3parent)
        .slot("c4parent", &drag::c4parent)
        .slot("c5parent", &drag::c5parent)
        .slot("c6parent", &drag::c6parent)
        .slot("c7parent", &drag::c7parent)
        .slot("c8parent", &drag::c8parent)
        .slot("c9parent", &drag::c9parent)
        .slot("c10parent", &drag::c10parent)
        .slot("c11parent", &drag::c11parent)
        .slot("c12parent", &drag::c12parent)
        .slot("tableparent", &drag::tableparent)
        .slot("layer", &drag::layer)
        .slot("i1", &drag::i1)
        .slot("i1a", &drag::i1a)
        .slot("i2", &drag::i2)
        .slot("i2a", &drag::i2a)
        .slot("i3", &drag::i3)
        .slot("i3a", &drag::i3a)
        .slot("i4", &drag::i4)
        .slot("i4a", &drag::i4a)
        .slot("i5", &drag::i5)
        .slot("i5a", &drag::i5a)
        .slot("i6", &drag::i6)
        .slot("i6a", &drag::i6a)
        .slot("i7", &drag::i7)
        .slot("i7a", &drag::i7a)
        .slot("i8", &drag::i8)
        .slot("i8a", &drag::i8a)
        .slot("i9", &drag::i9)
        .slot("i9a", &drag::i9a)
        .slot("i10", &drag::i10)
        .slot("i10a", &drag::i10a)
        .slot("i11", &drag::i11)
        .slot("i11a", &drag::i11a)
        .slot("i12", &drag::i12)
        .slot("i12a", &drag::i12a)
        .slot("studioparent", &drag::studioparent)
        .slot("blu", &drag::blu)
        .slot("red", &drag::red)
        .slot("gren", &drag::gren)
        .slot("bagsparent", &drag::bagsparent)
        .slot("b1", &drag::b1)
        .slot("b1parent", &drag::b1parent)
        .slot("b2", &drag::b2)
        .slot("b2parent", &drag::b2parent)
        .slot("b3", &drag::b3)
        .slot("b3parent", &drag::b3parent)
        .slot("b4", &drag::b4)
        .slot("b4parent", &drag::b4parent)
        .slot("chckmachine", &drag::chckmachine)
        .slot("oksign", &drag::oksign)
        .slot("cupsparent", &drag::cupsparent)
        .slot("sweetsparent", &drag::sweetsparent)
        .slot("leftlayer", &drag::leftlayer)
        .slot("rightlayer", &drag::rightlayer)
        .slot("RB", &drag::RB)
        .method("scrptru", &drag::scrptru)
        .method("signtru", &drag::signtru)
        .method("drgtru", &drag::drgtru);
}

void drag::onStart() {
    requestScreenMode(*this);
    // Taken once and in world space, so goHome leads to the same spot even after the item has
    // changed parents.
    startPosition = object().worldPosition();
}

// ---- drag step: pointer following, then the carry state of the object's kind

void drag::onDrag() {
    // The pointer is followed first, so that the clamping in carryFigure and carryBag works on the
    // new position. The carry functions run again at every drag step and therefore set each state
    // outright instead of toggling it.
    followPointer(object());
    const Named n = kindOf(object().name());
    switch (n.kind) {
    case Kind::Figure: carryFigure(n.number); break;
    case Kind::Bag: carryBag(); break;
    case Kind::Flower: carryFlower(); break;
    case Kind::Ticket: carryTicket(n.number); break;
    case Kind::Cup: carryCup(); break;
    case Kind::Sweet: carrySweet(n.number); break;
    case Kind::HomeOnly:
    case Kind::None: break;
    }
}

// The scale comes before the new parent, so under `parent` the figure ends at 0.7 of its parent.
void drag::carryFigure(int n) {
    SceneObject& self = object();
    clampToBox(self, kFigureBox);
    self.setLocalScale(kFigureScale);
    self.setParent(parent);
    layer->hide();
    // Without gravity the figure does not fall while it is held; onDragEnd sets the scale back to
    // 1.
    setGravityScale(self, 0);
    setBoxCollider(self, true);
    // Switches on both hands of this figure only: for "c4" these are i4 and i4a. onDragEnd leaves
    // them on, so they can still be touched after the release.
    setBoxCollider(this->*kHands[n - 1][0], true);
    setBoxCollider(this->*kHands[n - 1][1], true);
    leftlayer->hide();
    rightlayer->hide();
}

void drag::carryBag() {
    SceneObject& self = object();
    clampToBox(self, kBagBox);
    setBoxCollider(self, true);
    self.setParent(bagsparent);
    self.setLocalRotation(0);
    // Undoes the Kinematic body that a placement rule may have left, just as the constraints below
    // replace its FreezeAll.
    setBodyType(self, engine::BodyType::Dynamic);
    // The machine's collider is switched on by carrying a bag and off again by releasing it.
    setBoxCollider(chckmachine, true);
    RB->setConstraints(engine::Constraints::FreezeRotation);
    setGravityScale(self, 0);
}

void drag::carryFlower() {
    SceneObject& self = object();
    setBodyType(self, engine::BodyType::Dynamic);
    setBoxCollider(self, true);
    // Constraints go through the RB slot, while body type and gravity go through the item itself,
    // so RB has to be assigned for flowers, tickets and bags.
    RB->setConstraints(engine::Constraints::FreezeRotation);
    setGravityScale(self, 0);
}

void drag::carryTicket(int n) {
    SceneObject& self = object();
    // The number picks the animator: "rtic" is ticket 2 and so takes kTicketAnimators[1], red.
    setAnimator(this->*kTicketAnimators[n - 1], false);
    auto image = self.getComponent<engine::Image>();
    // Full fill and the Simple type make the carried ticket appear whole, whatever fill it had
    // before.
    image->fillAmount = 1.0f;
    image->setType(engine::ImageType::Simple);
    setBoxCollider(self, true);
    setBodyType(self, engine::BodyType::Dynamic);
    self.setLocalRotation(0);
    RB->setConstraints(engine::Constraints::FreezeRotation);
    setGravityScale(self, 0);
}

void drag::carryCup() {
    SceneObject& self = object();
    setBoxCollider(self, true);
    // The parent is set before the rotation, so the zero angle is relative to cupsparent.
    self.setParent(cupsparent);
    self.setLocalRotation(0);
    setBodyType(self, engine::BodyType::Dynamic);
}

void drag::carrySweet(int n) {
    SceneObject& self = object();
    setBoxCollider(self, true);
    self.setParent(sweetsparent);
    // Only "d1" is brought to scale 1, after the parent change, so relative to sweetsparent; "d2"
    // to "d4" are not rescaled here.
    if (n == 1) self.setLocalScale(1);
    self.setLocalRotation(0);
    setBodyType(self, engine::BodyType::Dynamic);
}

// ---- release

void drag::onDragEnd() {
    SceneObject& self = object();
    const Named n = kindOf(self.name());
    switch (n.kind) {
    case Kind::Ticket:
        // The collider is switched off and on in this order because it has to end up on: placement
        // starts from onContactBegin.
        setBoxCollider(self, false);
        setBoxCollider(self, true);
        setGravityScale(self, 1);
        break;
    case Kind::Flower:
        // "f2" has no rule of its own and goes back to the flower table like "f3".."f8".
        self.setParent(flowertable);
        self.setLocalRotation(0);
        // "f1" skips the switching off; every flower leaves this case with its collider on.
        if (n.number != 1) setBoxCollider(self, false);
        setBoxCollider(self, true);
        setGravityScale(self, 1);
        break;
    case Kind::Figure:
        setGravityScale(self, 1);
        leftlayer->hide();
        rightlayer->hide();
        break;
    case Kind::Bag:
        setBoxCollider(self, false);
        // The machine goes off before the bag's own collider comes back on, so the released bag
        // falls without meeting it.
        setBoxCollider(chckmachine, false);
        setBoxCollider(self, true);
        setGravityScale(self, 1);
        break;
    case Kind::Cup:
        goHome();
        // A cup at home keeps its collider off, so it touches nothing until carryCup switches it
        // on at the next drag step. Sweets are treated the same way.
        setBoxCollider(self, false);
        break;
    case Kind::Sweet:
        goHome();
        if (n.number == 1) self.setLocalScale(1);
        setBoxCollider(self, false);
        break;
    case Kind::HomeOnly: goHome(); break;
    case Kind::None: break;
    }
}

// Back to the first frame's world position; parent, rotation and body stay as they are.
void drag::goHome() { object().setWorldPosition(startPosition); }

// ---- placement rules

void drag::onContactBegin(const engine::Contact& contact) { place(placementRules(), contact.other()); }

// The dragged item's name comes first and the touched object's second. A pair without a rule
// leaves everything as it was.
void drag::place(const PlacementTable& rules, const SceneObject& other) {
    if (const PlacementRule* rule = rules.find(object().name(), other.name())) runRule(*rule);
}

// The steps run in the order the rule lists them, and that order matters: local position, rotation
// and scale are relative to the parent at that moment, so a rule that changes the parent should
// list NewParent before them.
void drag::runRule(const PlacementRule& rule) {
    SceneObject& self = object();
    // Read for every rule but meaningful only for bags. CheckOfBag and PlayCheckState index with
    // it, so their rules need an item numbered 1 to 4.
    const int bag = rule.item->number;
    for (PlacementStep step : rule.steps) {
        switch (step) {
        case PlacementStep::BodyKinematic: setBodyType(self, engine::BodyType::Kinematic); break;
        case PlacementStep::ColliderOff: setBoxCollider(self, false); break;
        // Switches off this component, not the object. Only ResumeCall and SignCall lead to a call
        // here that switches it on again; a rule with neither leaves the item where it was placed.
        case PlacementStep::DragOff: setEnabled(false); break;
        case PlacementStep::NewParent:
            switch (rule.family->holder) {
            // The holder follows from the target, not from the dragged item: a hand whose figure
            // is 4 gives kHolders[3], c4parent.
            case PlacementHolder::FigureOfHand: self.setParent(this->*kHolders[rule.target->figure - 1]); break;
            case PlacementHolder::Table: self.setParent(tableparent); break;
            case PlacementHolder::Studio: self.setParent(studioparent); break;
            case PlacementHolder::CheckOfBag: self.setParent(this->*kCheckHolders[bag - 1]); break;
            }
            break;
        case PlacementStep::LocalPosition: self.setLocalPosition(rule.position); break;
        case PlacementStep::LocalRotation: self.setLocalRotation(rule.degrees); break;
        case PlacementStep::LocalScale: self.setLocalScale(rule.scale); break;
        case PlacementStep::FreezeAll: RB->setConstraints(engine::Constraints::FreezeAll); break;
        case PlacementStep::ZeroGravity: setGravityScale(self, 0); break;
        case PlacementStep::ResumeCall: invoke("scrptru", kResumeDelay); break;
        case PlacementStep::ShowLayer: layer->show(); break;
        case PlacementStep::ShowLeftLayer: leftlayer->show(); break;
        case PlacementStep::ShowRightLayer: rightlayer->show(); break;
        case PlacementStep::PlayCheckState: playState(this->*kCheckAnimators[bag - 1], rule.item->state); break;
        case PlacementStep::SignCall: invoke("signtru", kSignDelay); break;
        }
    }
}

// ---- timed-call targets: the end of the drag pause

void drag::scrptru() { object().getComponent<drag>()->setEnabled(true); }

// First half of the sign's delay chain: the sign stays up for kSignDelay, and dragging stays
// paused until drgtru takes it down.
void drag::signtru() {
    oksign->show();
    invoke("drgtru", kSignDelay);
}

// Hides the sign and ends the pause together, so the item cannot be dragged through this component
// while its sign is still up.
void drag::drgtru() {
    oksign->hide();
    object().getComponent<drag>()->setEnabled(true);
}

}  // namespace game
