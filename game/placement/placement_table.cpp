#include "game/placement/placement_table.h"

#include <stdexcept>

namespace game {

namespace {

// Whether the item has a value for this step; steps without one are not among its steps.
bool itemHas(const PlacementItem& item, PlacementStep step) {
    switch (step) {
    case PlacementStep::LocalPosition: return item.position.has_value();
    case PlacementStep::LocalRotation: return item.degrees.has_value();
    case PlacementStep::LocalScale: return item.scale.has_value();
    default: return true;
    }
}

// The rule points into the family, its items and its targets, so those vectors must not be resized
// while the table lives.
PlacementRule makeRule(const RuleFamily& family, const PlacementItem& item, const PlacementTarget& target) {
    PlacementRule r;
    r.family = &family;
    r.item = &item;
    r.target = &target;
    for (PlacementStep s : family.steps)
        if (itemHas(item, s)) r.steps.push_back(s);
    // "bag1" has x -136.5, so "i3" gets -136.5 and "i3a" gets 136.5; y keeps its sign.
    const float mirror = target.second ? -1.0f : 1.0f;
    if (item.position) r.position = {mirror * item.position->x, item.position->y, item.position->z};
    if (item.degrees) r.degrees = mirror * *item.degrees;
    if (item.scale) r.scale = *item.scale;
    return r;
}

}  // namespace

PlacementTable::PlacementTable(const std::vector<RuleFamily>& families) {
    for (const RuleFamily& family : families) {
        for (const PlacementItem& item : family.items) {
            auto& byTarget = rules_[item.name];
            for (const PlacementTarget& target : family.targets) {
                auto [first, added] = byTarget.try_emplace(target.name, makeRule(family, item, target));
                // A rule is found by its pair alone, so a second one for a pair could never run.
                if (!added)
                    throw std::logic_error("two placement rules for \"" + item.name + "\" touching \"" + target.name +
                                           "\": in \"" + first->second.family->name + "\" and in \"" + family.name +
                                           "\"");
                ++size_;
            }
        }
    }
}

const PlacementRule* PlacementTable::find(std::string_view item, std::string_view target) const {
    auto byItem = rules_.find(item);
    if (byItem == rules_.end()) return nullptr;
    auto rule = byItem->second.find(target);
    return rule == byItem->second.end() ? nullptr : &rule->second;
}

const PlacementTable& placementRules() {
    static const PlacementTable table(ruleFamilies());
    return table;
}

}  // namespace game
