/*
 * Turns what the bot sees on the road and in the shop into a gate, a lane or an offer to buy. The
 * good and bad policies keep no state and share one gate ranking, run with opposite comparisons;
 * the good one also weighs enemies and weapons by the power they would leave or take. The mixed
 * policy holds one of each, chooses between them in BeginRun and forwards the other decisions to
 * its choice, so BeginRun has to come before the run's first decision.
 */
#include "autoplay/Policy.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace autoplay {
namespace {

/// The gate whose outcome `better` ranks first: power first, then how much it grows the roller, which the
/// mining of stones rewards.
template <class Better>
size_t RankGates(const GateRowSight& row, float power, Better better) {
    // The row must have a gate: the first one is the starting choice, and 0 is returned even when
    // there is none.
    size_t chosen = 0;
    for (size_t index = 1; index < row.gates.size(); ++index) {
        const GateEffect& candidate = row.gates[index].effect;
        const GateEffect& best = row.gates[chosen].effect;
        const float candidatePower = candidate.PowerAfter(power);
        const float bestPower = best.PowerAfter(power);
        // The comparison is strict, so a full tie keeps the earlier gate. `better` also settles
        // equal power: if two gates both leave 30, std::greater takes the one with more growth and
        // std::less the one with less.
        if (better(candidatePower, bestPower) ||
            (candidatePower == bestPower && better(candidate.RollerGrowth(), best.RollerGrowth())))
            chosen = index;
    }
    return chosen;
}

/// The lane within `bounds` farthest from every enemy of `avoid`.
float LaneAwayFrom(std::span<const EnemySight> avoid, LaneBounds bounds) {
    constexpr int kCandidates = 9;
    float chosen = 0;
    float widest = -1;
    for (int step = 0; step < kCandidates; ++step) {
        // Dividing by one less than the number of candidates includes both bounds: from -1 to 1
        // the lanes are 0.25 apart.
        const float lane =
            bounds.left + (bounds.right - bounds.left) * static_cast<float>(step) / (kCandidates - 1);
        float nearest = INFINITY;
        for (const EnemySight& enemy : avoid) nearest = std::min(nearest, std::abs(enemy.lane - lane));
        // On a tie the leftmost lane stays: one enemy at 0 between bounds -1 and 1 gives -1. With
        // nothing to avoid, the first candidate is infinitely far and the left bound wins.
        if (nearest > widest) {
            widest = nearest;
            chosen = lane;
        }
    }
    return chosen;
}

float Within(float lane, LaneBounds bounds) {
    return std::clamp(lane, bounds.left, bounds.right);
}

}  // namespace

float PowerAfterMeeting(float power, float enemy) {
    // Equal power counts as a win. Power 10 against 6 leaves 16, 5 against 8 leaves 1, and 3
    // against 8 leaves 0.
    if (power >= enemy) return power + enemy;
    return std::max(0.0f, power - enemy / 2);
}

float PowerTakenFromBoss(const WeaponSight& weapon, const ShopSight& shop) {
    // No shot interval means a single blow, whatever the boss's arrival time; returning here also
    // keeps zero out of the division below.
    if (weapon.shotInterval <= 0) return weapon.hitPower;
    const bool shellsLand =
        weapon.flatShots || shop.bossSpeed * weapon.flightSeconds <= shop.bossReach + weapon.shotRadius;
    if (!shellsLand || !std::isfinite(shop.bossArrival)) return 0;
    // Only whole intervals count: a boss arriving in 5 seconds, shot at every 2 seconds for 10,
    // loses 20.
    return std::floor(shop.bossArrival / weapon.shotInterval) * weapon.hitPower;
}

size_t GoodPolicy::PickGate(const GateRowSight& row, float power) const {
    return RankGates(row, power, std::greater<float>());
}

float GoodPolicy::LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const {
    const EnemySight* mostRewarding = nullptr;
    // Starting from the present power admits only enemies that raise it. With power 10 and enemies
    // of 4, 9 and 12, the results are 14, 19 and 4, so the bot rides at the 9.
    float bestPower = power;
    for (const EnemySight& enemy : group) {
        if (const float after = PowerAfterMeeting(power, enemy.power); after > bestPower) {
            bestPower = after;
            mostRewarding = &enemy;
        }
    }
    if (mostRewarding != nullptr) return Within(mostRewarding->lane, bounds);
    return LaneAwayFrom(group, bounds);
}

std::optional<size_t> GoodPolicy::PickOffer(const ShopSight& shop) const {
    std::optional<size_t> chosen;
    // Starting below zero lets an affordable weapon that would take nothing still be bought when
    // no other does better.
    float most = -1;
    for (size_t index = 0; index < shop.offers.size(); ++index) {
        const OfferSight& offer = shop.offers[index];
        if (!offer.interactable || offer.price > shop.bricks) continue;
        if (const float taken = PowerTakenFromBoss(offer.weapon, shop); taken > most) {
            most = taken;
            chosen = index;
        }
    }
    return chosen;
}

size_t BadPolicy::PickGate(const GateRowSight& row, float power) const {
    return RankGates(row, power, std::less<float>());
}

float BadPolicy::LaneThrough(std::span<const EnemySight> group, float /*power*/, LaneBounds bounds) const {
    const auto strongest =
        std::max_element(group.begin(), group.end(),
                         [](const EnemySight& a, const EnemySight& b) { return a.power < b.power; });
    return strongest != group.end() ? Within(strongest->lane, bounds) : 0.0f;
}

std::optional<size_t> BadPolicy::PickOffer(const ShopSight& /*shop*/) const {
    return std::nullopt;
}

void MixedPolicy::BeginRun(engine::Random& random) {
    // The cast gives both branches a common type, as the two policies are related only through
    // Policy.
    current_ = random.Range(0, 2) == 0 ? static_cast<const Policy*>(&good_) : &bad_;
}

size_t MixedPolicy::PickGate(const GateRowSight& row, float power) const {
    return current_->PickGate(row, power);
}

float MixedPolicy::LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const {
    return current_->LaneThrough(group, power, bounds);
}

std::optional<size_t> MixedPolicy::PickOffer(const ShopSight& shop) const {
    return current_->PickOffer(shop);
}

// AutoplayInput uses its policy without testing it, so the caller must deal with a null result
// first.
std::unique_ptr<Policy> MakePolicy(std::string_view name) {
    if (name.empty() || name == "good") return std::make_unique<GoodPolicy>();
    if (name == "bad") return std::make_unique<BadPolicy>();
    if (name == "mixed") return std::make_unique<MixedPolicy>();
    return nullptr;
}

}  // namespace autoplay
