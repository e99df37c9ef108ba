#include "game/scene_flow/static_variable.h"

namespace game {

engine::ClassWideValue<std::optional<std::string>> StaticVariable::characterName;

void StaticVariable::describe(engine::ClassInfo<StaticVariable>&) {}

}  // namespace game
