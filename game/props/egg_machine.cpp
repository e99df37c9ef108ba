#include "game/props/egg_machine.h"

#include <string>

#include "game/shared/mechanics.h"

namespace game {

namespace {

constexpr int kEggs = 15;
constexpr float kCrankTurned = -60;
constexpr double kEggDelay = 1.5;

}  // namespace

void EggMachine::describe(engine::ClassInfo<EggMachine>& c) {
    c.slot("egg", &EggMachine::egg)
        .slot("toy", &EggMachine::toy)
        .slot("eggmachine", &EggMachine::eggmachine)
        .slot("btn", &EggMachine::btn)
        .slot("count", &EggMachine::count)
        .slot("sound", &EggMachine::sound)
        .slot("particle", &EggMachine::particle)
        .method("OnBtnClick", &EggMachine::OnBtnClick)
        .method("EggGetTrue", &EggMachine::EggGetTrue);
}

// ---- buttons

void EggMachine::OnBtnClick() {
    if (selectedIs(*this, "btn")) turnCrank();
    for (int k = 1; k <= kEggs; ++k)
        if (selectedIs(*this, "egg" + std::to_string(k))) openEgg(k);
}

// The crank stays locked until the egg of this turn is out.
void EggMachine::turnCrank() {
    btn->setLocalRotation(kCrankTurned);
    playState(eggmachine, "eggs");
    invoke("EggGetTrue", kEggDelay);
    count = raiseCounter(count);
    setButton(btn, false);
    sound->play();
}

void EggMachine::openEgg(int k) {
    egg[k - 1]->hide();
    toy[k - 1]->show();
    particle->play();
}

// ---- timed calls

// From the sixteenth turn on there is no egg left to show.
void EggMachine::EggGetTrue() {
    setButton(btn, true);
    btn->setLocalRotation(0);
    for (int k = 1; k <= kEggs; ++k)
        if (count == k) egg[k - 1]->show();
}

}  // namespace game
