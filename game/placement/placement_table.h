#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "game/placement/rule_families.h"

namespace game {

// One rule: the steps an item runs when it touches its target, with the pose already mirrored
// for a second hand.
struct PlacementRule {
    const RuleFamily* family = nullptr;
    const PlacementItem* item = nullptr;
    const PlacementTarget* target = nullptr;
    std::vector<PlacementStep> steps;  // the family's steps that this item has values for
    engine::Vec3 position;
    float degrees = 0;
    float scale = 1;
};

// The rules of a set of families, found by the exact (own name, touched name) pair. A look-up
// costs two hashes, however many rules there are. The families must outlive the table.
class PlacementTable {
public:
    // Throws std::logic_error naming the pair when two rules share one: a mistake in the families.
    explicit PlacementTable(const std::vector<RuleFamily>& families);
    PlacementTable(const PlacementTable&) = delete;
    PlacementTable& operator=(const PlacementTable&) = delete;

    const PlacementRule* find(std::string_view item, std::string_view target) const;
    std::size_t size() const { return size_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using ByName = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

    ByName<ByName<PlacementRule>> rules_;
    std::size_t size_ = 0;
};

// The placement rules of the hand-holding scenes: all eight families.
const PlacementTable& placementRules();

}  // namespace game
