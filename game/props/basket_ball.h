#pragma once
#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

// Five basketballs: pressing "ball1".."ball5" throws that ball, and 1.2 s later it is ready again
// and the score rises by one. Every throw scores.
class BasketBall : public engine::Component {
public:
    engine::RefList<engine::SceneObject> ball;  // ball K at index K-1, with an animator and a circle collider
    engine::Ref<engine::AudioSource> sound1;    // plays the score clip
    engine::Ref<engine::AudioSource> sound2;    // plays the throw clip
    engine::Ref<engine::AudioClip> sound1fx;
    engine::Ref<engine::AudioClip> sound2fx;

    static void describe(engine::ClassInfo<BasketBall>& c);

    void OnBtnCLick();

private:
    void throwBall(int k);
    void rearm(int k);

    void Ball1GetAnimatorFalse();
    void Ball2GetAnimatorFalse();
    void Ball3GetAnimatorFalse();
    void Ball4GetAnimatorFalse();
    void Ball5GetAnimatorFalse();
};

}  // namespace game
