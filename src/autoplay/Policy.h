#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "autoplay/Sight.h"
#include "platform/object/Random.h"

namespace autoplay {

/// How far the vehicle can be steered from the road's centre, to either side.
struct LaneBounds {
    float left = -1;
    float right = 1;
};

/// The bot's decisions, one per kind of thing it meets on the road, so a new kind adds one decision.
class Policy {
  public:
    virtual ~Policy() = default;
    /// Called as the bot starts each run of a level, with the game's seeded random generator.
    virtual void BeginRun(engine::Random& /*random*/) {}
    /// The gate of the row to drive through, an index into `row.gates`.
    virtual size_t PickGate(const GateRowSight& row, float power) const = 0;
    /// The lane to ride while `group` (enemies close to each other along the road) comes past.
    virtual float LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const = 0;
    /// The offer to buy before the boss fight, an index into `shop.offers`; none to fight as the vehicle is.
    virtual std::optional<size_t> PickOffer(const ShopSight& shop) const = 0;
};

/// Plays to win: the gate that leaves it strongest, the strongest enemy it can beat, away from the others,
/// and the affordable weapon that takes the most from the boss.
class GoodPolicy : public Policy {
  public:
    size_t PickGate(const GateRowSight& row, float power) const override;
    float LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const override;
    std::optional<size_t> PickOffer(const ShopSight& shop) const override;
};

/// Plays to lose: the gate that leaves it weakest, straight at the strongest enemy, and no weapon.
class BadPolicy : public Policy {
  public:
    size_t PickGate(const GateRowSight& row, float power) const override;
    float LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const override;
    std::optional<size_t> PickOffer(const ShopSight& shop) const override;
};

/// Plays each run of a level to win or to lose, drawn from the seeded random generator as the run starts, so
/// that a long run of levels both advances and retries.
class MixedPolicy : public Policy {
  public:
    void BeginRun(engine::Random& random) override;
    size_t PickGate(const GateRowSight& row, float power) const override;
    float LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const override;
    std::optional<size_t> PickOffer(const ShopSight& shop) const override;
    /// Whether the run under way is played to win.
    bool PlaysToWin() const { return current_ == &good_; }

  private:
    GoodPolicy good_;
    BadPolicy bad_;
    const Policy* current_ = &good_;
};

/// "good" (also the empty name), "bad" or "mixed"; none for any other name.
std::unique_ptr<Policy> MakePolicy(std::string_view name);

/// An ordinary enemy of `enemy` power met with `power`: the power the player leaves with (0 when it is lost).
float PowerAfterMeeting(float power, float enemy);

/// The power `weapon` takes from the shop's boss, which walks up to the vehicle and strikes: a melee weapon
/// hits once as the boss walks into it, flat shots hit all the way, and arcing shells, falling where the boss
/// stood when they were fired, hit all the way only if the boss cannot walk out of their reach of its hurt
/// zone while one is in the air.
float PowerTakenFromBoss(const WeaponSight& weapon, const ShopSight& shop);

}  // namespace autoplay
