/*
 * Turns clicks on named buttons into scene changes through one table of entries. OnBtnClick finds
 * the entry for the selected name, and std::visit hands its family data to the matching run
 * overload. Cycles, the page stepper, the outfit carousel and the swing all keep their place in
 * the same `count`, so two of them used on one component would move each other's position. Plane
 * locks finish later, when a timed call switches the button on again. The press and release
 * handlers work outside the table.
 */
#include "game/props/buttons.h"

#include <variant>

#include "engine/engine.h"
#include "game/shared/mechanics.h"
#include "game/shared/store_pages.h"
#include "platform/platform.h"

namespace game {

namespace {

using engine::Ref;
using engine::RefList;
using engine::SceneObject;
using Slot = Ref<SceneObject> Buttons::*;
enum Sound { Silent, Sounds };

// The families of entries. The counting ones (Cycle and some Special) share `count`.
struct Curtain {
    // Slots are pointers to members, not objects, so the constant table can serve every Buttons
    // component.
    Slot curtain;
    const char* state;
    Slot button;
    bool shows;  // shows the button, or hides it
    Sound sound;
};
// Counts up through one shown object per click; the last step ends the cycle.
struct Cycle {
    // Slots past `steps` are null member pointers, so `steps` must not exceed the number of slots
    // filled in.
    Slot objects[5];
    std::size_t steps;
};
// Switches a button off while its plane plays, and on again after 9 seconds.
struct PlaneLock {
    Slot button;
    Slot plane;
    const char* state;
    // It has to be spelled as registered in describe(), since invoke receives only the name.
    const char* unlock;  // the timed call that switches the button on again
};
struct StoreLink {
    const char* packageId;
};
// A show-one switch over the first `of` objects of `item1`.
struct Pick {
    // The index counts from 0 and must stay below `of`.
    std::size_t index, of;
    Sound sound;
};
struct Special {
    void (*run)(Buttons&);
};
using Family = std::variant<Curtain, Cycle, PlaneLock, StoreLink, Pick, Special>;

// A new kind of entry needs a struct in Family and a run overload for it; without the overload the
// visit in OnBtnClick does not compile.
struct Entry {
    const char* name;
    Family family;
};

constexpr double kPlaneLockSeconds = 9;
// The carousel loops write their ranges as 1 to 9 and 0 to 8, so a change here has to be carried
// into both loops and their end tests.
constexpr std::size_t kOutfits = 10;

// Two different members are involved: f.curtain names the object to animate, while b.curtain is
// what plays the sound.
void run(Buttons& b, const Curtain& f) {
    playState(b.*f.curtain, f.state);
    (b.*f.button)->setActive(f.shows);
    if (f.sound == Sounds) b.curtain->play();
}

void run(Buttons& b, const Cycle& f) {
    RefList<SceneObject> objects;
    for (std::size_t k = 0; k < f.steps; ++k) objects.push_back(b.*f.objects[k]);
    // The counter rises before the test, so the first click from 0 shows the first object. With
    // "Number Btns", clicks one to three show close, open and open1; the third also sets the
    // counter back to 0, so the fourth shows close again.
    b.count = raiseCounter(b.count);
    for (std::size_t step = 1; step <= f.steps; ++step) {
        if (b.count != static_cast<int>(step)) continue;
        showOne(objects, step - 1);
        b.click->play();
        if (step == f.steps) b.count = 0;
    }
}

void run(Buttons& b, const PlaneLock& f) {
    setButton(b.*f.button, false);
    playState(b.*f.plane, f.state);
    // The "on" entry switches `next` off and asks for GetTrue, which switches `next` on; "off"
    // does the same with `previous` and Get1True. Each entry must name the call that restores its
    // own button.
    b.invoke(f.unlock, kPlaneLockSeconds);
}

void run(Buttons& b, const StoreLink& f) { b.engine().platform().device.openUrl(storeDetailsPage(f.packageId)); }

void run(Buttons& b, const Pick& f) {
    // The button names do not follow the index: "puzzle1" shows index 1, and "puzzle4" shows index
    // 0 of the first four.
    showOne(b.item1, f.index, f.of);
    if (f.sound == Sounds) b.click->play();
}

void run(Buttons& b, const Special& f) { f.run(b); }

// Entries with a structure of their own.

void closeSwap(Buttons& b) {
    // Here `next` and `previous` are two objects that replace each other, not stepper buttons.
    // openSwap makes the opposite exchange.
    b.next->hide();
    b.previous->show();
    b.click->play();
}

void openSwap(Buttons& b) {
    b.next->show();
    b.previous->hide();
    b.click->play();
}

// The page stepper: btn1 to btn3 are pages 0 to 2 at `count` 0 to 2; the two buttons change only
// on arriving at an end.
void pageNext(Buttons& b) {
    b.count = raiseCounter(b.count);
    if (b.count == 1) {
        b.btn1->hide();
        b.btn2->show();
    }
    // No branch handles a count above 2, so `next` is switched off here to keep the stepper inside
    // its pages.
    if (b.count == 2) {
        b.btn2->hide();
        b.btn3->show();
        setButton(b.next, false);
        setButton(b.previous, true);
    }
}

void pagePrevious(Buttons& b) {
    b.count = lowerCounter(b.count);
    // Going down, page 1 is entered from page 2, so btn3 is the page to hide; pageNext enters it
    // from page 0 and hides btn1 instead.
    if (b.count == 1) {
        b.btn3->hide();
        b.btn2->show();
    }
    if (b.count == 0) {
        b.btn2->hide();
        b.btn1->show();
        setButton(b.next, true);
        setButton(b.previous, false);
    }
}

// The outfit carousel: `count` is the outfit shown; each button comes back on as soon as the
// carousel leaves the end it guards.
void outfitNext(Buttons& b) {
    b.count = raiseCounter(b.count);
    // Going up can arrive at 1 to 9 only, so 0 is not tested. The count is itself the index into
    // `dress`, unlike in Cycle, where the index is one less than the count.
    for (int k = 1; k <= 9; ++k) {
        if (b.count != k) continue;
        showOne(b.dress, static_cast<std::size_t>(k), kOutfits);
        b.click->play();
        // Arriving at 1 means outfit 0 was just left, so going back is possible again; 9 is the
        // last of the ten outfits.
        if (k == 1) setButton(b.previous, true);
        if (k == 9) setButton(b.next, false);
    }
}

void outfitPrevious(Buttons& b) {
    b.count = lowerCounter(b.count);
    // The mirror of outfitNext: stepping from 9 to 8 gives `next` back, and reaching 0 takes
    // `previous` away. A count outside this range changes no outfit and plays no click.
    for (int k = 0; k <= 8; ++k) {
        if (b.count != k) continue;
        showOne(b.dress, static_cast<std::size_t>(k), kOutfits);
        b.click->play();
        if (k == 0) setButton(b.previous, false);
        if (k == 8) setButton(b.next, true);
    }
}

void animateShownItems(Buttons& b) { animateShown(b.item1, 18); }

// Alternates between two states: the first click starts the animator and shows `open`, the second
// undoes both.
void swing(Buttons& b) {
    b.count = raiseCounter(b.count);
    if (b.count == 1) {
        setAnimator(b.close, true);
        b.open->show();
    }
    if (b.count == 2) {
        setAnimator(b.close, false);
        // The angle is set after the animator is switched off, so the object rests at 0 and not
        // wherever the swing stopped.
        b.close->setLocalRotation(0);
        b.open->hide();
        // Without this the third click would count to 3, match neither branch and do nothing.
        b.count = 0;
    }
}

using B = Buttons;

// Tested in this order; the names are all different, so a click runs one entry at most.
// clang-format off
const Entry kEntries[] = {
    {"curtain1",    Curtain{&B::curtain1, "curtain",  &B::btn1, true,  Sounds}},
    {"Button1",     Curtain{&B::curtain1, "curtain1", &B::btn1, false, Sounds}},
    {"curtain2",    Curtain{&B::curtain2, "curtain2", &B::btn2, true,  Sounds}},
    {"Button2",     Curtain{&B::curtain2, "curtain3", &B::btn2, false, Silent}},
    {"close",       Special{closeSwap}},
    {"open",        Special{openSwap}},
    {"Number Btns", Cycle{{&B::close, &B::open, &B::open1}, 3}},
    {"board",       Cycle{{&B::close, &B::open, &B::open1, &B::btn1, &B::btn2}, 5}},
    {"on",          PlaneLock{&B::next, &B::curtain1, "plane1", "GetTrue"}},
    {"off",         PlaneLock{&B::previous, &B::curtain2, "plane3", "Get1True"}},
    {"ad1",         StoreLink{"com.Belvair.Kestrin.Tessaly"}},
    {"ad2",         StoreLink{"com.Saffrel.Dunmere.free"}},
    {"ad3",         StoreLink{"com.Quorbis.Marrow.freegame"}},
    {"ad4",         StoreLink{"com.Tundrak.Harrowgate.free"}},
    {"ad5",         StoreLink{"com.Gorvash.Lindqvar"}},
    {"ad6",         StoreLink{"com.Crenshell.Amberlyn.free"}},
    {"nex",         Special{pageNext}},
    {"one",         Pick{0, 10, Silent}},
    {"two",         Pick{1, 10, Silent}},
    {"three",       Pick{2, 10, Silent}},
    {"four",        Pick{3, 10, Silent}},
    {"five",        Pick{4, 10, Silent}},
    {"six",         Pick{5, 10, Silent}},
    {"seven",       Pick{6, 10, Silent}},
    {"eight",       Pick{7, 10, Silent}},
    {"nine",        Pick{8, 10, Silent}},
    {"ten",         Pick{9, 10, Silent}},
    {"pre",         Special{pagePrevious}},
    {"next",        Special{outfitNext}},
    {"previous",    Special{outfitPrevious}},
    {"layer",       Special{animateShownItems}},
    {"swing",       Special{swing}},
    {"puzzle1",     Pick{1, 4, Sounds}},
    {"puzzle2",     Pick{2, 4, Sounds}},
    {"puzzle3",     Pick{3, 4, Sounds}},
    {"puzzle4",     Pick{0, 4, Sounds}},
};
// clang-format on

}  // namespace

// GetTrue and Get1True are registered because the plane locks ask for them by these names, so a
// rename must also change kEntries.
void Buttons::describe(engine::ClassInfo<Buttons>& c) {
    c.slot("dress", &Buttons::dress)
        .slot("count", &Buttons::count)
        .slot("next", &Buttons::next)
        .slot("previous", &Buttons::previous)
        .slot("curtain1", &Buttons::curtain1)
        .slot("curtain2", &Buttons::curtain2)
        .slot("btn1", &Buttons::btn1)
        .slot("btn2", &Buttons::btn2)
        .slot("btn3", &Buttons::btn3)
        .slot("close", &Buttons::close)
        .slot("open", &Buttons::open)
        .slot("open1", &Buttons::open1)
        .slot("item1", &Buttons::item1)
        .slot("curtain", &Buttons::curtain)
        .slot("click", &Buttons::click)
        .slot("water1", &Buttons::water1)
        .method("OnBtnClick", &Buttons::OnBtnClick)
        .method("OnBtnDown1", &Buttons::OnBtnDown1)
        .method("OnBtnup1", &Buttons::OnBtnup1)
        .method("GetTrue", &Buttons::GetTrue)
        .method("Get1True", &Buttons::Get1True);
}

void Buttons::OnBtnClick() {
    // The loop does not stop at a match, so a duplicate name in the table would run both entries
    // on one click.
    for (const Entry& e : kEntries)
        if (selectedNameMatches(*this, e.name))
            std::visit([this](const auto& family) { run(*this, family); }, e.family);
}

// Starts the animator and both sounds for as long as the button is held; OnBtnup1 must follow to
// stop all three.
void Buttons::OnBtnDown1() {
    setAnimator(close, true);
    water1->play();
    click->play();
}

void Buttons::OnBtnup1() {
    setAnimator(close, false);
    water1->stop();
    click->stop();
}

// Timed end of the "on" lock; Get1True is the same for "off".
void Buttons::GetTrue() { setButton(next, true); }
void Buttons::Get1True() { setButton(previous, true); }

}  // namespace game
