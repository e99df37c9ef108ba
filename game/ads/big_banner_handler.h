#pragma once
#include "engine/component.h"
#include "engine/registry.h"

namespace game {

// On a panel: while it is enabled the big banner takes the small banner's place. Each step calls
// through both registrations and skips one that has not happened in this run.
class BigBannerHandler : public engine::Component {
public:
    static void describe(engine::ClassInfo<BigBannerHandler>& c);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
