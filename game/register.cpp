/*
 * Ties the game's component classes to string names in the engine's registry, in one flat run of
 * add calls that keeps no state of its own. Each call pairs a C++ type with a string spelled
 * exactly like it, case included.
 */
#include "game/register.h"

#include "game/activities/cloth.h"
#include "game/activities/dino_scene.h"
#include "game/activities/eating.h"
#include "game/activities/item_in_hand1.h"
#include "game/activities/plane_cleaning.h"
#include "game/activities/puzzle_scene.h"
#include "game/activities/room1.h"
#include "game/ads/ad_caller.h"
#include "game/ads/ad_manager.h"
#include "game/ads/big_banner.h"
#include "game/ads/big_banner_handler.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/ads/ump_manager.h"
#include "game/placement/drag.h"
#include "game/props/basket_ball.h"
#include "game/props/buttons.h"
#include "game/props/buttons1.h"
#include "game/props/egg_machine.h"
#include "game/props/new_scene.h"
#include "game/props/running_bg.h"
#include "game/props/scene1.h"
#include "game/props/score_text.h"
#include "game/scene_flow/btn.h"
#include "game/scene_flow/character.h"
#include "game/scene_flow/character1.h"
#include "game/scene_flow/loading.h"
#include "game/scene_flow/sound_manager.h"
#include "game/scene_flow/static_variable.h"
#include "game/scene_flow/test.h"

namespace game {

// The string is what a scene file carries, so renaming a class here without keeping its old
// string, or editing the scenes to match, breaks the link between the two. The entries stand in
// plain character order, capitals before small letters, which is why BTN comes before BasketBall.
void registerGameClasses(engine::Registry& r) {
    r.add<AdCaller>("AdCaller");
    r.add<AdManager>("AdManager");
    r.add<BTN>("BTN");
    r.add<BasketBall>("BasketBall");
    r.add<BigBanner>("BigBanner");
    r.add<BigBannerHandler>("BigBannerHandler");
    r.add<Buttons>("Buttons");
    r.add<Buttons1>("Buttons1");
    r.add<Character>("Character");
    r.add<Character1>("Character1");
    r.add<Cloth>("Cloth");
    r.add<DinoScene>("DinoScene");
    r.add<Eating>("Eating");
    r.add<EggMachine>("EggMachine");
    r.add<ItemInHand1>("ItemInHand1");
    r.add<Loading>("Loading");
    r.add<NewScene>("NewScene");
    r.add<PlaneCleaning>("PlaneCleaning");
    r.add<PuzzleScene>("PuzzleScene");
    r.add<RewardedVideoAdCaller>("RewardedVideoAdCaller");
    r.add<Room1>("Room1");
    r.add<RunningBg>("RunningBg");
    r.add<ScoreText>("ScoreText");
    r.add<SoundManager>("SoundManager");
    r.add<StaticVariable>("StaticVariable");
    r.add<Test>("Test");
    r.add<UmpManager>("UmpManager");
    // These two class names start with a small letter, and their strings do too; "Drag" or
    // "Scene1" would be different names.
    r.add<drag>("drag");
    r.add<scene1>("scene1");
}

}  // namespace game
