#pragma once
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

// Two colliders by their ids, the smaller first.
struct ContactPair {
    std::uint64_t lo, hi;
    friend bool operator==(const ContactPair&, const ContactPair&) = default;
};

inline ContactPair contactPair(std::uint64_t a, std::uint64_t b) {
    return a < b ? ContactPair{a, b} : ContactPair{b, a};
}

// The physics world's contact ledger: which pairs of colliders Box2D reports touching, which the
// game has been told are touching, and which pairs are ignored. It only reads fixtures, found by
// collider id; it never creates or moves them. Box2D's callbacks only record; the step's diff then
// gives the pairs that began, so Box2D's own churn (type changes, fixture rebuilds) is not seen as
// contacts ending and beginning.
class ContactLedger final : public b2ContactListener, public b2ContactFilter {
public:
    using FixtureOf = std::function<b2Fixture*(std::uint64_t colliderId)>;  // null when it has none
    explicit ContactLedger(FixtureOf fixtureOf) : fixtureOf_(std::move(fixtureOf)) {}

    // From now on the pair never touches; a contact under way ends. False when it was ignored already.
    bool ignore(std::uint64_t a, std::uint64_t b);
    // The collider's contacts end (switched off, hidden, destroyed); a later touch begins again.
    void dropPairsOf(std::uint64_t id);
    // The collider is gone: its ignored pairs go too, so that nothing inherits them.
    void forget(std::uint64_t id);
    // A collider came back: the next diff looks again at every pair Box2D reports touching.
    void rescan() { rescan_ = true; }

    // After a step: the pairs that began touching in it, in id order.
    const std::vector<ContactPair>& diff();

    // The bodies Box2D may have woken inside the step: asleep ones touching a moving body, and both
    // bodies of every contact that ended. Call startStep() just before the step.
    void startStep() { stepBodies_.clear(); }
    const std::vector<b2Body*>& stepBodies() const { return stepBodies_; }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* oldManifold) override;

private:
    struct PairHash {
        std::size_t operator()(const ContactPair& k) const;
    };
    using PairSet = std::unordered_set<ContactPair, PairHash>;
    // A set of pairs that also finds every pair of one collider.
    class PairIndex {
    public:
        bool insert(const ContactPair& k);
        bool erase(const ContactPair& k);
        void eraseAllOf(std::uint64_t id);
        bool contains(const ContactPair& k) const { return pairs_.count(k) != 0; }
        bool empty() const { return pairs_.empty(); }

    private:
        void unlink(std::uint64_t id, std::uint64_t other);
        PairSet pairs_;
        std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> partners_;
    };

    bool canTouch(const ContactPair& k) const;
    bool stillClose(const ContactPair& k) const;
    void consider(const ContactPair& k);

    FixtureOf fixtureOf_;
    PairIndex ignored_;
    PairSet boxTouching_;  // what Box2D reports touching right now
    PairIndex touching_;   // what the game has been told is touching
    std::vector<ContactPair> boxBegun_, boxEnded_, limbo_, begun_;
    std::vector<b2Body*> stepBodies_;
    bool rescan_ = false;
};

}  // namespace engine
