#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "autoplay/Sight.h"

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
    /// The gate of the row to drive through, an index into `row.gates`.
    virtual size_t PickGate(const GateRowSight& row, float power) const = 0;
    /// The lane to ride while `group` (enemies close to each other along the road) comes past.
    virtual float LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const = 0;
};

/// Plays to win: the gate that leaves it strongest, the strongest enemy it can beat, and away from the
/// others.
class GoodPolicy : public Policy {
  public:
    size_t PickGate(const GateRowSight& row, float power) const override;
    float LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const override;
};

/// Plays to lose: the gate that leaves it weakest and straight at the strongest enemy.
class BadPolicy : public Policy {
  public:
    size_t PickGate(const GateRowSight& row, float power) const override;
    float LaneThrough(std::span<const EnemySight> group, float power, LaneBounds bounds) const override;
};

/// "good" (also the empty name) or "bad"; none for any other name.
std::unique_ptr<Policy> MakePolicy(std::string_view name);

/// An ordinary enemy of `enemy` power met with `power`: the power the player leaves with (0 when it is lost).
float PowerAfterMeeting(float power, float enemy);

}  // namespace autoplay
