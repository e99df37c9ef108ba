#pragma once
#include <optional>
#include <string>

#include "engine/class_wide.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace game {

// Owns the one string that crosses scene loads: the name of the figure that left the last scene.
class StaticVariable : public engine::Component {
public:
    // Absent at launch; written by the departure rules, read by the arrival placement.
    static engine::ClassWideValue<std::optional<std::string>> characterName;

    static void describe(engine::ClassInfo<StaticVariable>& c);
};

}  // namespace game
