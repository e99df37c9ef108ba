#include "game/register.h"

#include "game/activities/cloth.h"
#include "game/placement/drag.h"
#include "game/scene_flow/character.h"
#include "game/scene_flow/character1.h"
#include "game/scene_flow/static_variable.h"
#include "game/scene_flow/test.h"

namespace game {

void registerGameClasses(engine::Registry& r) {
    r.add<Character>("Character");
    r.add<Character1>("Character1");
    r.add<Cloth>("Cloth");
    r.add<StaticVariable>("StaticVariable");
    r.add<Test>("Test");
    r.add<drag>("drag");
}

}  // namespace game
