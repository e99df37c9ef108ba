/*
 * Keeps two views of which colliders touch: what Box2D currently reports, and what the game has
 * been told. The callbacks write only Box2D's view and some lists; after the step, diff() brings
 * the game's view into line and returns the new contacts. Pairs the game holds but Box2D has
 * dropped wait in limbo_, where the distance between the shapes decides whether they ended.
 * Ignoring or dropping a pair changes the game's view at once and leaves Box2D's alone.
 */
#include "engine/physics_contacts.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

namespace engine {

namespace {

// A remembered pair that Box2D stops reporting (its contact was rebuilt) stays touching while the
// two shapes are no further apart than this (metres, between their skins).
constexpr float kKeepGap = 2.0f * b2_linearSlop;

std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t colliderIdOf(b2Fixture* f) { return static_cast<std::uint64_t>(f->GetUserData().pointer); }

// Box2D may give the fixtures in either order; ids 7 and 3 become (3, 7) both ways, so a begin and
// its end share one key.
ContactPair pairOf(b2Contact* c) { return contactPair(colliderIdOf(c->GetFixtureA()), colliderIdOf(c->GetFixtureB())); }

}  // namespace

std::size_t ContactLedger::PairHash::operator()(const ContactPair& k) const {
    return static_cast<std::size_t>(mix(k.lo * 31 + mix(k.hi)));
}

bool ContactLedger::PairIndex::insert(const ContactPair& k) {
    // Partner lists grow only for a new pair, so no partner is listed twice.
    if (!pairs_.insert(k).second) return false;
    partners_[k.lo].push_back(k.hi);
    partners_[k.hi].push_back(k.lo);
    return true;
}

bool ContactLedger::PairIndex::erase(const ContactPair& k) {
    if (!pairs_.erase(k)) return false;
    unlink(k.lo, k.hi);
    unlink(k.hi, k.lo);
    return true;
}

void ContactLedger::PairIndex::eraseAllOf(std::uint64_t id) {
    auto it = partners_.find(id);
    if (it == partners_.end()) return;
    // unlink() may erase the other id's map entry, which leaves `it` valid in an unordered_map.
    // This id's own entry goes last because the loop is reading its list.
    for (std::uint64_t other : it->second) {
        pairs_.erase(contactPair(id, other));
        unlink(other, id);
    }
    partners_.erase(it);
}

void ContactLedger::PairIndex::unlink(std::uint64_t id, std::uint64_t other) {
    auto it = partners_.find(id);
    if (it == partners_.end()) return;
    std::erase(it->second, other);
    if (it->second.empty()) partners_.erase(it);
}

// ---------------------------------------------------------------- Box2D callbacks (record only)

bool ContactLedger::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!ignored_.empty() && ignored_.contains(contactPair(colliderIdOf(a), colliderIdOf(b)))) return false;
    return b2ContactFilter::ShouldCollide(a, b);
}

void ContactLedger::BeginContact(b2Contact* c) {
    ContactPair k = pairOf(c);
    boxTouching_.insert(k);
    boxBegun_.push_back(k);
}

void ContactLedger::EndContact(b2Contact* c) {
    ContactPair k = pairOf(c);
    boxTouching_.erase(k);
    boxEnded_.push_back(k);
    // Destroying a fixture ends its contacts outside a step too; startStep() clears bodies
    // gathered that way.
    stepBodies_.push_back(c->GetFixtureA()->GetBody());
    stepBodies_.push_back(c->GetFixtureB()->GetBody());
}

// Called for every touching contact of a moving body: one that sleeps is about to be woken.
void ContactLedger::PreSolve(b2Contact* c, const b2Manifold*) {
    for (b2Body* b : {c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody()})
        if (!b->IsAwake() && b->GetType() != b2_staticBody) stepBodies_.push_back(b);
}

// ---------------------------------------------------------------- changes from the engine

bool ContactLedger::ignore(std::uint64_t a, std::uint64_t b) {
    ContactPair k = contactPair(a, b);
    // Box2D may still list the pair in boxTouching_, but canTouch() now refuses it, so no later
    // diff brings it back.
    touching_.erase(k);
    return ignored_.insert(k);
}

void ContactLedger::dropPairsOf(std::uint64_t id) { touching_.eraseAllOf(id); }

void ContactLedger::forget(std::uint64_t id) {
    touching_.eraseAllOf(id);
    ignored_.eraseAllOf(id);
}

// ---------------------------------------------------------------- the step's diff

// Whether Box2D could report this pair touching now.
bool ContactLedger::canTouch(const ContactPair& k) const {
    if (ignored_.contains(k)) return false;
    b2Fixture* a = fixtureOf_(k.lo);
    b2Fixture* b = fixtureOf_(k.hi);
    if (!a || !b || a->GetBody() == b->GetBody()) return false;
    return a->GetBody()->GetType() == b2_dynamicBody || b->GetBody()->GetType() == b2_dynamicBody;
}

// Call only after canTouch() has found both fixtures, as neither is checked for null here.
// Overlapping shapes give distance 0 and so count as close.
bool ContactLedger::stillClose(const ContactPair& k) const {
    const b2Fixture* fa = fixtureOf_(k.lo);
    const b2Fixture* fb = fixtureOf_(k.hi);
    b2DistanceInput in;
    in.proxyA.Set(fa->GetShape(), 0);
    in.proxyB.Set(fb->GetShape(), 0);
    in.transformA = fa->GetBody()->GetTransform();
    in.transformB = fb->GetBody()->GetTransform();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput d;
    b2Distance(&d, &cache, &in);
    return d.distance <= kKeepGap;
}

void ContactLedger::consider(const ContactPair& k) {
    if (touching_.contains(k) || !canTouch(k)) return;
    touching_.insert(k);
    begun_.push_back(k);
}

const std::vector<ContactPair>& ContactLedger::diff() {
    begun_.clear();
    if (rescan_) {
        // A collider switched back on may overlap shapes Box2D never stopped reporting, so no new
        // BeginContact would come; the whole set is searched instead.
        for (const ContactPair& k : boxTouching_) consider(k);
        rescan_ = false;
    } else {
        // A pair that began and ended again before this diff is not reported.
        for (const ContactPair& k : boxBegun_)
            if (boxTouching_.count(k)) consider(k);
    }
    boxBegun_.clear();
    for (const ContactPair& k : boxEnded_)
        if (touching_.contains(k) && std::find(limbo_.begin(), limbo_.end(), k) == limbo_.end()) limbo_.push_back(k);
    boxEnded_.clear();
    // Pairs Box2D dropped while rebuilding something stay touching while the shapes still meet.
    std::erase_if(limbo_, [this](const ContactPair& k) {
        // If (3, 7) ends and begins again in a rebuild, it is back in boxTouching_ and leaves
        // limbo here, still touching, with no second begin.
        if (!touching_.contains(k) || boxTouching_.count(k)) return true;
        if (canTouch(k) && stillClose(k)) return false;
        // The contact ends silently; the next touch counts as a new begin.
        touching_.erase(k);
        return true;
    });
    // The rescan walks a hash set, whose order is arbitrary; sorting puts (2, 9) before (3, 4).
    std::sort(begun_.begin(), begun_.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
    return begun_;
}

}  // namespace engine
