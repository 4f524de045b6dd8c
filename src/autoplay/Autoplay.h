#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Policy.h"
#include "platform/input/InputSource.h"

namespace engine {
class World;
}

namespace autoplay {

/// The lane to ride now: the decision for whichever thing on the road comes first, or the current lane when
/// nothing is ahead.
float TargetLane(const Sight& sight, const Policy& policy, LaneBounds bounds);

/// How the levels the bot played ended.
struct Outcomes {
    uint64_t won = 0;
    uint64_t lost = 0;
    uint64_t Played() const { return won + lost; }
};

/// A player made of code: it looks at the game every frame and answers only with the pointer, through the
/// same input path as a device or an input script. It steers with drags (lifting its finger and putting it
/// down again at the centre when it reaches the screen's edge) and taps the screens' buttons where they are
/// shown, after the moment a person needs to see them: start, next after a win, retry after a loss, resume
/// after a pause, and, once the boss fight at the road's end begins, the weapon its policy buys and attack.
class AutoplayInput : public engine::InputSource {
  public:
    AutoplayInput(engine::World& world, std::unique_ptr<Policy> policy);

    void Poll(std::uint64_t frame, const engine::PointLocator& locate,
              std::vector<engine::InputEvent>& out) override;

    const Outcomes& Results() const { return outcomes_; }
    /// The power the bot saw on itself each time it tapped the attack button, in the order of the fights.
    const std::vector<float>& PowerAtFights() const { return powerAtFights_; }
    /// The shop offers the bot tapped, in the order it bought them.
    const std::vector<std::string>& Purchases() const { return purchases_; }

  private:
    /// Taps the button on the screen if there is one; true when the finger is busy with the screens.
    bool UseScreens(std::uint64_t frame, const engine::PointLocator& locate,
                    std::vector<engine::InputEvent>& out);
    /// True while the run goes on, when the only button on the screen is the one that pauses it.
    bool InPlay() const;
    /// Taps the offer the policy buys, if any; true when it tapped one.
    bool Buy(const engine::PointLocator& locate, std::vector<engine::InputEvent>& out);
    /// Notes what the bot sees as it starts a boss fight.
    void SeeFight();
    void Steer(std::vector<engine::InputEvent>& out);
    void Press(float x, float y, std::vector<engine::InputEvent>& out);
    void Release(std::vector<engine::InputEvent>& out);

    engine::World& world_;
    std::unique_ptr<Policy> policy_;
    Eyes eyes_;
    Outcomes outcomes_;
    std::vector<float> powerAtFights_;
    std::vector<std::string> purchases_;
    bool down_ = false;
    float x_ = 0;
    float y_ = 0;
    /// The button being looked at, since which frame, and the one pressed and not yet released.
    std::string seenButton_;
    std::uint64_t seenSince_ = 0;
    std::string pressedButton_;
};

}  // namespace autoplay
