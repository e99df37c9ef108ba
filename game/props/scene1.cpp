/*
 * Works the props of a scene from one handler per button. The curtain and the grid each play a
 * state and leave a follow-up to a method invoked by name 1 s later. The ticket screen moves
 * through its pages on a count, and its next and previous buttons are switched off at the ends to
 * keep that count in range. The confirming handler then reads the page from what is shown, not
 * from the count.
 */
#include "game/props/scene1.h"

#include "game/shared/mechanics.h"

namespace game {

namespace {

constexpr double kCurtainDelay = 1;
constexpr double kGridDelay = 1;

}  // namespace

void scene1::describe(engine::ClassInfo<scene1>& c) {
    c.slot("count", &scene1::count)
        .slot("count1", &scene1::count1)
        .slot("closecurtain", &scene1::closecurtain)
        .slot("opencurtain", &scene1::opencurtain)
        .slot("grid", &scene1::grid)
        .slot("chbutton1", &scene1::chbutton1)
        .slot("chbutton2", &scene1::chbutton2)
        .slot("Atmnxtbutton", &scene1::Atmnxtbutton)
        .slot("Atmpreviousbutton", &scene1::Atmpreviousbutton)
        .slot("t1", &scene1::t1)
        .slot("t2", &scene1::t2)
        .slot("t3", &scene1::t3)
        .slot("text", &scene1::text)
        .slot("blu", &scene1::blu)
        .slot("rd", &scene1::rd)
        .slot("gren", &scene1::gren)
        .slot("blueticket", &scene1::blueticket)
        .slot("redticket", &scene1::redticket)
        .slot("greenticket", &scene1::greenticket)
        .slot("face1", &scene1::face1)
        .slot("face2", &scene1::face2)
        .slot("face3", &scene1::face3)
        .slot("f1", &scene1::f1)
        .slot("f2", &scene1::f2)
        .slot("f3", &scene1::f3)
        .slot("btn", &scene1::btn)
        .slot("curtain", &scene1::curtain)
        .slot("atm", &scene1::atm)
        .slot("coffee", &scene1::coffee)
        .slot("cofe", &scene1::cofe)
        .method("OnBtnClick1", &scene1::OnBtnClick1)
        .method("OnBtnClick2", &scene1::OnBtnClick2)
        .method("closecrtnbtn", &scene1::closecrtnbtn)
        .method("opncrtnbtn", &scene1::opncrtnbtn)
        .method("chbtn1", &scene1::chbtn1)
        .method("chbtn2", &scene1::chbtn2)
        .method("atmnxtbtn", &scene1::atmnxtbtn)
        .method("atmprivsbtn", &scene1::atmprivsbtn)
        .method("okbtn", &scene1::okbtn)
        .method("opntru", &scene1::opntru)
        .method("btnfls", &scene1::btnfls);
}

void scene1::onStart() { requestScreenMode(*this); }

// ---- coffee machine, curtain and grid

void scene1::OnBtnClick1() {
    btn->show();
    cofe->play();
    coffee->play();
}

void scene1::OnBtnClick2() {
    btn->hide();
    cofe->stop();
    coffee->stop();
}

void scene1::closecrtnbtn() {
    playState(closecurtain, "close curtain");
    curtain->play();
    // `opencurtain` appears only after this delay, while opncrtnbtn takes it away at once.
    invoke("opntru", kCurtainDelay);
}

void scene1::opncrtnbtn() {
    opencurtain->hide();
    curtain->play();
    playState(closecurtain, "close back");
}

void scene1::chbtn1() {
    chbutton2->show();
    playState(grid, "grid op");
}

// Leaves chbutton2, which chbtn1 shows at once, in place until btnfls hides it 1 s after the
// closing state was started.
void scene1::chbtn2() {
    playState(grid, "grid clos");
    invoke("btnfls", kGridDelay);
}

// ---- ticket machine

// One step a press; a count outside 1 to 3 shows nothing new.
void scene1::atmnxtbtn() {
    count = raiseCounter(count);
    if (count == 1) {
        // Page 0 keeps this button off, so leaving that page switches it on. `text` is hidden only
        // here, since page 1 is the one page next to it.
        setButton(Atmpreviousbutton, true);
        text->hide();
        t1->show();
        t2->hide();
        t3->hide();
    }
    if (count == 2) {
        t1->hide();
        t2->show();
        t3->hide();
    }
    if (count == 3) {
        t1->hide();
        t2->hide();
        t3->show();
        // Holds count at 3; no test here stops a further press from raising it.
        setButton(Atmnxtbutton, false);
    }
}

// Reverses atmnxtbtn: going from 3 to 2 switches the next button on again, and from 1 to 0 brings
// back `text` and switches the previous button off. Each page sets all of t1 to t3, so it does not
// rely on what was shown before.
void scene1::atmprivsbtn() {
    count = lowerCounter(count);
    if (count == 2) {
        setButton(Atmnxtbutton, true);
        t3->hide();
        t2->show();
        t1->hide();
    }
    if (count == 1) {
        t1->show();
        t2->hide();
        t3->hide();
    }
    if (count == 0) {
        text->show();
        t1->hide();
        t2->hide();
        t3->hide();
        setButton(Atmpreviousbutton, false);
    }
}

// The page decides the ticket, as far as it is shown on screen (its parents too).
void scene1::okbtn() {
    // On page 0 none of the three is shown, so a press issues nothing. Tickets already shown are
    // not hidden by a later press.
    if (t1->activeInHierarchy()) {
        playState(blu, "ticket out");
        atm->play();
        blueticket->show();
    }
    if (t2->activeInHierarchy()) {
        playState(rd, "rdtc");
        atm->play();
        redticket->show();
    }
    if (t3->activeInHierarchy()) {
        playState(gren, "grtc");
        atm->play();
        greenticket->show();
    }
}

// ---- timed calls

void scene1::opntru() { opencurtain->show(); }

void scene1::btnfls() { chbutton2->hide(); }

}  // namespace game
