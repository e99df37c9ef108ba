#pragma once
#include "engine/registry.h"

namespace game {

// Registers every game component class by the name scene files use for it.
void registerGameClasses(engine::Registry& registry);

}  // namespace game
