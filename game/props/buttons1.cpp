/*
 * Turns one click into the actions of every table row that matches the name or tag of the selected
 * object. A row pairs a literal with a family value, and the click handler visits that value to
 * reach the run overload for its type; rows that fit no common shape carry a function of their
 * own. The actions work the component's slots and, for stepping rows, one shared counter, so a
 * component stays in step only while a single sequence uses it. Three rows leave a second half to
 * methods invoked by name after a delay.
 */
#include "game/props/buttons1.h"

#include <variant>

#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::Ref;
using engine::RefList;
using engine::SceneObject;
enum By { Name, Tag };
enum Sound { Silent, Sounds };

// What the show-hide steps work: the five object slots and the first two objects of `item1`.
enum Obj { Close, Open, Open1, Open2, Open3, Item1First, Item1Second };
// None must stay the zero value: a row that lists fewer than five steps has the rest
// zero-initialised, and run passes over those.
enum Act { None, Show, Hide, ButtonOn };
struct Step {
    Act act;
    Obj obj;
};

// The families of entries. The counting ones (Toggle, TwoState and some Special) share `count`.
struct OneShot {
    const char* state;  // played on `close`
};
struct Toggle {
    Sound sound;  // `close`'s animator on, then off
};
struct ShowHide {
    Step steps[5];
    Sound sound;
};
struct SoundOnly {};
struct TwoState {
    const char* first;
    const char* second;
    bool withOpen;  // `open` shown with the first state, hidden with the second
};
// The three indices must be 0, 1 and 2 in some order, since run sets only the tools named here.
struct ToolSelect {
    std::size_t tool, other, last;  // the two other tools in the order their looks are reset
};
struct Special {
    void (*run)(Buttons1&);
};
using Family = std::variant<OneShot, Toggle, ShowHide, SoundOnly, TwoState, ToolSelect, Special>;

struct Entry {
    const char* literal;
    By by;
    Family family;
};

// The two item1 cases index the list without looking at its size, so rows that use both need at
// least two objects in it.
const Ref<SceneObject>& target(Buttons1& b, Obj o) {
    switch (o) {
    case Close: return b.close;
    case Open: return b.open;
    case Open1: return b.open1;
    case Open2: return b.open2;
    case Open3: return b.open3;
    case Item1First: return b.item1[0];
    case Item1Second: return b.item1[1];
    }
    return b.close;
}

// True only if the object's parents are active too, so an object switched on under a hidden parent
// does not count.
bool shown(const Ref<SceneObject>& o) { return o->activeInHierarchy(); }

void run(Buttons1& b, const OneShot& f) {
    playState(b.close, f.state);
    b.sound1->play();
}

// A cycle of two clicks: from 0 the count goes to 1 and switches the animator on, then to 2, which
// switches it off and sets the count back to 0. Without that reset a third click would match
// neither test.
void run(Buttons1& b, const Toggle& f) {
    b.count = raiseCounter(b.count);
    if (b.count == 1) {
        setAnimator(b.close, true);
        if (f.sound == Sounds) b.sound1->play();
    }
    if (b.count == 2) {
        setAnimator(b.close, false);
        if (f.sound == Sounds) b.sound1->stop();
        b.count = 0;
    }
}

void run(Buttons1& b, const ShowHide& f) {
    for (const Step& s : f.steps) {
        if (s.act == Show) target(b, s.obj)->show();
        if (s.act == Hide) target(b, s.obj)->hide();
        if (s.act == ButtonOn) setButton(target(b, s.obj), true);
    }
    if (f.sound == Sounds) b.sound1->play();
}

void run(Buttons1& b, const SoundOnly&) { b.sound1->play(); }

// The same two-click cycle as Toggle, with a state and a sound on each click. The counter is
// shared, so a click on another counting entry in between shifts the phase: with count left at 1,
// the next press here plays `second`.
void run(Buttons1& b, const TwoState& f) {
    b.count = raiseCounter(b.count);
    if (b.count == 1) {
        playState(b.close, f.first);
        if (f.withOpen) b.open->show();
        b.sound1->play();
    }
    if (b.count == 2) {
        playState(b.close, f.second);
        if (f.withOpen) b.open->hide();
        b.sound1->play();
        b.count = 0;
    }
}

// For {1, 0, 2}, "paint off", this hides item1[1], shows item2[1] and open2, then gives tools 0
// and 2 the opposite look. The tool chosen before does not matter. item1 and item2 follow the
// order of the panels open1 to open3.
void run(Buttons1& b, const ToolSelect& f) {
    const RefList<SceneObject> panels({b.open1, b.open2, b.open3});
    b.item1[f.tool]->hide();
    b.item2[f.tool]->show();
    showOne(panels, f.tool);
    for (std::size_t other : {f.other, f.last}) {
        b.item1[other]->show();
        b.item2[other]->hide();
    }
    b.sound1->play();
}

void run(Buttons1& b, const Special& f) { f.run(b); }

// Entries with a structure of their own.

void chairBtn(Buttons1& b) {
    b.close->hide();
    b.open->show();
    b.open3->show();
    b.sound1->play();
    lieOnBed(*b.item1[0]->child(0), {70, 21, 0});
}

void bedBtn(Buttons1& b) {
    b.close->show();
    b.open->hide();
    b.open3->hide();
    // The same child that chairBtn hands to lieOnBed. It gets a fixed pose, rotation 0, the
    // parent's origin and scale 0.8, not one saved earlier, so a different starting pose is not
    // brought back.
    Ref<SceneObject> figure = b.item1[0]->child(0);
    figure->setLocalRotation(0);
    figure->setLocalPosition({0, 0, 0});
    figure->setLocalScale(0.8f);
    b.sound1->play();
}

// Pairs the lists by index: with only item1[2] shown, item2[2] appears. Nothing is hidden, so the
// results of earlier clicks stay.
void ticketBtn(Buttons1& b) {
    for (std::size_t k = 0; k < 5; ++k)
        if (shown(b.item1[k])) b.item2[k]->show();
}

// Four steps over the three screens; the fourth shows none of them and ends the cycle.
void laptop(Buttons1& b) {
    const RefList<SceneObject> screens({b.open1, b.open2, b.open3});
    b.count = raiseCounter(b.count);
    for (int step = 1; step <= 4; ++step) {
        if (b.count != step) continue;
        // At step 4 the index is 3, one past the last screen, so no screen matches and all three
        // are hidden.
        showOne(screens, static_cast<std::size_t>(step - 1));
        b.sound1->play();
        if (step == 4) b.count = 0;
    }
}

// The level stepper: `count` is the level 0, 1 or 2, each showing one of open1 to open3;
// `close`'s button goes up and `open`'s goes down.
void levelUp(Buttons1& b) {
    const RefList<SceneObject> levels({b.open1, b.open2, b.open3});
    b.count = raiseCounter(b.count);
    if (b.count == 1) {
        showOne(levels, 1);
        setButton(b.open, true);
        b.sound1->play();
    }
    if (b.count == 2) {
        showOne(levels, 2);
        // Switching the up button off is what keeps count from passing 2; no test here limits it.
        setButton(b.close, false);
        b.sound1->play();
    }
}

// Mirror of levelUp: going from 2 to 1 frees the up button again, and from 1 to 0 locks the down
// button. Level 1 leaves both buttons working.
void levelDown(Buttons1& b) {
    const RefList<SceneObject> levels({b.open1, b.open2, b.open3});
    b.count = lowerCounter(b.count);
    if (b.count == 1) {
        showOne(levels, 1);
        setButton(b.close, true);
        b.sound1->play();
    }
    if (b.count == 0) {
        showOne(levels, 0);
        setButton(b.open, false);
        b.sound1->play();
    }
}

// Shows one more object per click and never starts again.
void reveal(Buttons1& b) {
    // The list is the order of appearance: from count 0, the first click shows `close`, the third
    // `open1`, the fifth `open3`. Later clicks match no step.
    const RefList<SceneObject> revealed({b.close, b.open, b.open1, b.open2, b.open3});
    b.count = raiseCounter(b.count);
    for (int step = 1; step <= 5; ++step)
        if (b.count == step) revealed[static_cast<std::size_t>(step - 1)]->show();
}

// Works on the object that carries this component, not on a slot, so the sound is the one slot it
// needs.
void ownImageOff(Buttons1& b) {
    setImage(b.object(), false);
    b.sound1->play();
}

// The truck: its four buttons are those of item2[0], item2[1], item3[0] and item3[1].
void setTruckButtons(Buttons1& b, bool on) {
    setButton(b.item2[0], on);
    setButton(b.item2[1], on);
    setButton(b.item3[0], on);
    setButton(b.item3[1], on);
}

// Which truck moves is read from item1[0] and item1[1]. The two tests are independent; if neither
// object is shown, no state plays and the four buttons stay as they are. truckBack reverses each
// step with "bagtruck1".
void truckDone(Buttons1& b) {
    b.close->hide();
    b.open->show();
    b.sound1->play();
    if (shown(b.item1[0])) {
        playState(b.open1, "bagtruck");
        b.open3->hide();
        setTruckButtons(b, false);
    }
    if (shown(b.item1[1])) {
        playState(b.open2, "bagtruck");
        setTruckButtons(b, false);
    }
}

void truckBack(Buttons1& b) {
    b.close->show();
    b.open->hide();
    b.sound1->play();
    if (shown(b.item1[0])) {
        playState(b.open1, "bagtruck1");
        setTruckButtons(b, true);
        b.open3->show();
    }
    if (shown(b.item1[1])) {
        playState(b.open2, "bagtruck1");
        setTruckButtons(b, true);
    }
}

// Locks the buttons of open1 and open2 until cleaningTruckBack frees them. Neither of the pair
// plays sound1.
void cleaningTruckOut(Buttons1& b) {
    playState(b.close, "cleaning truck1");
    setButton(b.open1, false);
    setButton(b.open2, false);
    b.open->show();
}

void cleaningTruckBack(Buttons1& b) {
    playState(b.close, "cleaning truck2");
    setButton(b.open1, true);
    setButton(b.open2, true);
    b.open->hide();
}

// Unlike its counterpart "Down", a plain OneShot, this also frees the button of open1.
void bagUp(Buttons1& b) {
    playState(b.close, "bag");
    setButton(b.open1, true);
    b.sound1->play();
}

void handle(Buttons1& b) {
    b.open->hide();
    b.open1->show();
    b.open2->show();
    setAnimator(b.item1[2], true);
    // Ten seconds later FlyingGETTRye hides open2 again and brings out open3 and item1[1].
    b.invoke("FlyingGETTRye", 10);
}

void offHandle(Buttons1& b) {
    setAnimator(b.close, true);
    setAnimator(b.open, true);
    b.close->show();
    b.open1->hide();
    b.open2->show();
    b.sound1->play();
    // Stays locked until PipeGEtFalse frees it six seconds later and hides `close`, shown above.
    setButton(b.open3, false);
    b.invoke("PipeGEtFalse", 6);
}

// The page carousel: `count` is the page shown, item3[0] to item3[7]; `open1`'s button goes to
// the next page and `open2`'s to the previous one.
constexpr std::size_t kPages = 8;

void nextPage(Buttons1& b) {
    b.count = raiseCounter(b.count);
    // Starts at 1, as a count raised from 0 cannot land on 0. Page 1 switches the previous button
    // on; page 7 shows item3[7] and switches the next button off, which keeps count in range.
    for (int page = 1; page <= 7; ++page) {
        if (b.count != page) continue;
        showOne(b.item3, static_cast<std::size_t>(page), kPages);
        if (page == 1) setButton(b.open2, true);
        if (page == 7) setButton(b.open1, false);
    }
}

void previousPage(Buttons1& b) {
    b.count = lowerCounter(b.count);
    // Arriving at 6 means page 7 was left, so the next button works again; arriving at 0 switches
    // the previous button off.
    for (int page = 0; page <= 6; ++page) {
        if (b.count != page) continue;
        showOne(b.item3, static_cast<std::size_t>(page), kPages);
        if (page == 0) setButton(b.open2, false);
        if (page == 6) setButton(b.open1, true);
    }
}

void pickPage(Buttons1& b) {
    for (std::size_t page = 0; page < kPages; ++page) {
        // Goes by the page on screen, not by count. Its index picks the same place in item1 and
        // item2; with no page shown, both lists keep their former choice.
        if (!shown(b.item3[page])) continue;
        showOne(b.item1, page, kPages);
        showOne(b.item2, page, kPages);
    }
}

void animateShownItems(Buttons1& b) { animateShown(b.item1, 18); }

// Alternates between two states. Either way open2 is hidden at once, and ScreenBtnGetTrue shows it
// again after six seconds.
void screenBtn(Buttons1& b) {
    b.count = raiseCounter(b.count);
    if (b.count == 1) {
        playState(b.open1, "uper tv1");
        b.open2->hide();
        b.invoke("ScreenBtnGetTrue", 6);
    }
    if (b.count == 2) {
        playState(b.open1, "uper tv2");
        b.open2->hide();
        b.invoke("ScreenBtnGetTrue", 6);
        b.count = 0;
    }
}

// Every entry is tested on every click, in this order; one click runs every entry that matches.
// clang-format off
const Entry kEntries[] = {
    {"car",          Name,   Toggle{Sounds}},
    {"close",        Name,   ShowHide{{{Hide, Close}, {Show, Open}}, Sounds}},
    {"open",         Name,   ShowHide{{{Show, Close}, {Hide, Open}}, Sounds}},
    {"chair btn",    Name,   Special{chairBtn}},
    {"bed btn",      Name,   Special{bedBtn}},
    {"next",         Name,   ShowHide{{{Hide, Close}, {Show, Open}}, Sounds}},
    {"previous",     Name,   ShowHide{{{Hide, Close}, {Show, Open1}}, Sounds}},
    {"boucing ball", Name,   OneShot{"ball"}},
    {"clock",        Name,   OneShot{"clock"}},
    {"egg",          Name,   OneShot{"egg1"}},
    {"clock",        Name,   OneShot{"clock1"}},
    {"frame",        Name,   OneShot{"leftlight"}},
    {"frame (1)",    Name,   OneShot{"rightlight"}},
    {"phone",        Name,   OneShot{"telephone"}},
    {"item1",        Name,   OneShot{"toy1"}},
    {"item1 (1)",    Name,   OneShot{"toy1"}},
    {"item1 (2)",    Name,   OneShot{"toy1"}},
    {"box (1)",      Name,   OneShot{"doll"}},
    {"Ticket Btn",   Name,   Special{ticketBtn}},
    {"next",         Name,   ShowHide{{{Hide, Close}, {Show, Open}}, Sounds}},
    {"pre",          Name,   ShowHide{{{Hide, Close}, {Show, Open1}}, Sounds}},
    {"logo",         Name,   Toggle{Silent}},
    {"bell (1)",     Name,   Toggle{Sounds}},
    {"alarm",        Name,   Toggle{Sounds}},
    {"board",        Name,   OneShot{"board"}},
    {"round ball",   Name,   OneShot{"roundball"}},
    {"machine",      Name,   OneShot{"reciept"}},
    {"FishButton",   Name,   OneShot{"fishes"}},
    {"fish jar",     Name,   OneShot{"fish jar 1"}},
    {"egg1",         Name,   OneShot{"egg2"}},
    {"clock",        Name,   OneShot{"clock"}},
    {"on",           Name,   OneShot{"mirror"}},
    {"off",          Name,   OneShot{"mirror1"}},
    {"sofa1",        Name,   ShowHide{{{Hide, Close}, {Show, Open}, {Hide, Open1}}, Sounds}},
    {"sofa2",        Name,   ShowHide{{{Hide, Close}, {Hide, Open}, {Show, Open1}}, Sounds}},
    {"sofa3",        Name,   ShowHide{{{Show, Close}, {Hide, Open}, {Hide, Open1}}, Sounds}},
    {"set1",         Name,   ShowHide{{{Hide, Close}, {Show, Open}, {Hide, Open1}, {Hide, Open2}, {Hide, Open3}}, Sounds}},
    {"set2",         Name,   ShowHide{{{Hide, Close}, {Hide, Open}, {Show, Open1}, {Hide, Open2}, {Hide, Open3}}, Sounds}},
    {"set3",         Name,   ShowHide{{{Hide, Close}, {Hide, Open}, {Hide, Open1}, {Show, Open2}, {Hide, Open3}}, Sounds}},
    {"set4",         Name,   ShowHide{{{Hide, Close}, {Hide, Open}, {Hide, Open1}, {Hide, Open2}, {Show, Open3}}, Sounds}},
    {"set5",         Name,   ShowHide{{{Show, Close}, {Hide, Open}, {Hide, Open1}, {Hide, Open2}, {Hide, Open3}}, Sounds}},
    {"laptop",       Name,   Special{laptop}},
    {"up",           Name,   Special{levelUp}},
    {"down",         Name,   Special{levelDown}},
    {"guitar",       Name,   SoundOnly{}},
    {"music",        Name,   SoundOnly{}},
    {"bell",         Name,   SoundOnly{}},
    {"stool",        Name,   TwoState{"stool", "stool1", false}},
    {"Button door",  Name,   TwoState{"planedoor1", "planedoor2", true}},
    {"btn",          Name,   Special{reveal}},
    {"up",           Tag,    TwoState{"door1slide1", "door1slide2", false}},
    {"building1",    Name,   TwoState{"slide door1", "slide door2", true}},
    {"truck off",    Name,   ToolSelect{0, 1, 2}},
    {"bubble",       Tag,    Special{ownImageOff}},
    {"paint off",    Name,   ToolSelect{1, 0, 2}},
    {"clean off",    Name,   ToolSelect{2, 1, 0}},
    {"done",         Name,   Special{truckDone}},
    {"DOne",         Name,   Special{cleaningTruckOut}},
    {"DOne (1)",     Name,   Special{cleaningTruckBack}},
    {"done (1)",     Name,   Special{truckBack}},
    {"Next",         Name,   ShowHide{{{Hide, Item1First}, {Show, Item1Second}}, Sounds}},
    {"Pre",          Name,   ShowHide{{{Hide, Item1Second}, {Show, Item1First}}, Sounds}},
    {"Up",           Name,   Special{bagUp}},
    {"Down",         Name,   OneShot{"bagdown"}},
    {"off btn",      Name,   ShowHide{{{Show, Close}, {ButtonOn, Open}}, Silent}},
    {"handle",       Name,   Special{handle}},
    {"off handle",   Name,   Special{offHandle}},
    {"DONE",         Name,   Special{pickPage}},
    {"NEXT",         Name,   Special{nextPage}},
    {"PRE",          Name,   Special{previousPage}},
    {"layer",        Name,   Special{animateShownItems}},
    {"screen btn",   Name,   Special{screenBtn}},
};
// clang-format on

}  // namespace

// The strings given to invoke above repeat method names from this list. The compiler cannot check
// one against the other, so a rename must change both.
void Buttons1::describe(engine::ClassInfo<Buttons1>& c) {
    c.slot("close", &Buttons1::close)
        .slot("open", &Buttons1::open)
        .slot("open1", &Buttons1::open1)
        .slot("open2", &Buttons1::open2)
        .slot("open3", &Buttons1::open3)
        .slot("item1", &Buttons1::item1)
        .slot("item2", &Buttons1::item2)
        .slot("item3", &Buttons1::item3)
        .slot("count", &Buttons1::count)
        .slot("sound1", &Buttons1::sound1)
        .method("OnBtnClick", &Buttons1::OnBtnClick)
        .method("ScreenBtnGetTrue", &Buttons1::ScreenBtnGetTrue)
        .method("PipeGEtFalse", &Buttons1::PipeGEtFalse)
        .method("FlyingGETTRye", &Buttons1::FlyingGETTRye);
}

// A match does not end the loop: "next" occurs more than once, and "up" stands both as a name and
// as a tag. Matching rows run in table order, so moving rows that share a literal can change which
// state is asked for last.
void Buttons1::OnBtnClick() {
    for (const Entry& e : kEntries) {
        bool match = e.by == Name ? selectedNameMatches(*this, e.literal) : selectedTagMatches(*this, e.literal);
        // std::visit picks the run overload for the family the entry holds; a family added to the
        // variant without an overload does not compile.
        if (match) std::visit([this](const auto& family) { run(*this, family); }, e.family);
    }
}

void Buttons1::ScreenBtnGetTrue() { open2->show(); }

void Buttons1::PipeGEtFalse() {
    setButton(open3, true);
    close->hide();
}

// Continues handle, which has already switched on the animator of item1[2], so this prop needs
// three objects in item1.
void Buttons1::FlyingGETTRye() {
    open2->hide();
    open3->show();
    setBoxCollider(item1[0], true);
    item1[1]->show();
}

}  // namespace game
