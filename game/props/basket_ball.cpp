#include "game/props/basket_ball.h"

#include "engine/physics.h"
#include "game/props/score_text.h"
#include "game/shared/mechanics.h"

namespace game {

namespace {

// Row K-1 belongs to ball K. The rearm text must match a method name registered in describe(),
// because the delayed call is requested by that name.
struct Throw {
    const char* button;
    const char* state;
    const char* rearm;
};
// clang-format off
constexpr Throw kThrows[] = {
    {"ball1", "ball1",       "Ball1GetAnimatorFalse"},
    {"ball2", "basketball1", "Ball2GetAnimatorFalse"},
    {"ball3", "basketball2", "Ball3GetAnimatorFalse"},
    {"ball4", "basketball3", "Ball4GetAnimatorFalse"},
    {"ball5", "basketball4", "Ball5GetAnimatorFalse"},
};
// clang-format on
constexpr int kBalls = 5;
constexpr double kRearmDelay = 1.2;

}  // namespace

void BasketBall::describe(engine::ClassInfo<BasketBall>& c) {
    c.slot("ball", &BasketBall::ball)
        .slot("sound1", &BasketBall::sound1)
        .slot("sound2", &BasketBall::sound2)
        .slot("sound1fx", &BasketBall::sound1fx)
        .slot("sound2fx", &BasketBall::sound2fx)
        .method("OnBtnCLick", &BasketBall::OnBtnCLick)
        .method("Ball1GetAnimatorFalse", &BasketBall::Ball1GetAnimatorFalse)
        .method("Ball2GetAnimatorFalse", &BasketBall::Ball2GetAnimatorFalse)
        .method("Ball3GetAnimatorFalse", &BasketBall::Ball3GetAnimatorFalse)
        .method("Ball4GetAnimatorFalse", &BasketBall::Ball4GetAnimatorFalse)
        .method("Ball5GetAnimatorFalse", &BasketBall::Ball5GetAnimatorFalse);
}

// ---- buttons

void BasketBall::OnBtnCLick() {
    // The button names differ, so one press throws one ball at most.
    for (int k = 1; k <= kBalls; ++k)
        if (selectedIs(*this, kThrows[k - 1].button)) throwBall(k);
}

// A second throw of a ball in flight starts its state again and asks for a second re-arm.
void BasketBall::throwBall(int k) {
    // Balls are numbered from 1 but stored from 0, so the list needs five entries in button order.
    const auto& b = ball[k - 1];
    setAnimator(b, true);
    playState(b, kThrows[k - 1].state);
    // The collider stays off during the flight, until rearm switches it on again.
    setComponentEnabled<engine::CircleCollider>(b, false);
    sound2->playOneShot(sound2fx);
    invoke(kThrows[k - 1].rearm, kRearmDelay);
}

void BasketBall::rearm(int k) {
    const auto& b = ball[k - 1];
    setAnimator(b, false);
    setComponentEnabled<engine::CircleCollider>(b, true);
    ScoreText::scorevalue.set(raiseCounter(ScoreText::scorevalue.get()), engine());
    sound1->playOneShot(sound1fx);
}

// ---- timed calls

void BasketBall::Ball1GetAnimatorFalse() { rearm(1); }
void BasketBall::Ball2GetAnimatorFalse() { rearm(2); }
void BasketBall::Ball3GetAnimatorFalse() { rearm(3); }
void BasketBall::Ball4GetAnimatorFalse() { rearm(4); }
void BasketBall::Ball5GetAnimatorFalse() { rearm(5); }

}  // namespace game
