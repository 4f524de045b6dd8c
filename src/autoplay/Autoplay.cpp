#include "autoplay/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/GameManager.h"
#include "core/InputController.h"
#include "core/PlayerController.h"
#include "platform/object/World.h"

namespace autoplay {
namespace {

/// Enemies within this distance of each other along the road are met as one group.
constexpr float kGroupLength = 4;
/// Frames a button must be on the screen before the bot taps it, about the time a person needs to react.
constexpr uint64_t kReactionFrames = 15;
/// While the run goes on the screens are glanced at every few frames, not searched every frame.
constexpr uint64_t kGlanceFrames = 8;
/// How near the screen's edge the finger may go before it is lifted and put down at the centre again.
constexpr float kEdgeMargin = 24;
/// Where the steering finger goes down, as a fraction of the screen's height: below the end panels' buttons
/// and above the start button, so that lifting it when a panel appears under it taps nothing.
constexpr float kSteeringHeight = 0.22f;
/// Lane errors below this are not worth a drag.
constexpr float kLaneTolerance = 0.02f;

struct ScreenButton {
    const char* name;
    uint64_t Outcomes::*counts;
};

constexpr std::string_view kAttackButton = "Attack Button";
constexpr std::string_view kStartButton = "Start Button";

// In the order they are looked for: the end panels before the start button that comes after them.
constexpr std::array kButtons{
    ScreenButton{"Next Button", &Outcomes::won},
    ScreenButton{"Fail Retry Button", &Outcomes::lost},
    ScreenButton{"Resume Button", nullptr},
    ScreenButton{kAttackButton.data(), nullptr},
    ScreenButton{kStartButton.data(), nullptr},
};

engine::InputEvent PointerEvent(engine::InputEvent::Kind kind, float x, float y) {
    engine::InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

}  // namespace

float TargetLane(const Sight& sight, const Policy& policy, LaneBounds bounds) {
    const GateRowSight* row = sight.gateRows.empty() ? nullptr : &sight.gateRows.front();
    const EnemySight* enemy = sight.enemies.empty() ? nullptr : &sight.enemies.front();
    if (enemy != nullptr && (row == nullptr || enemy->distance < row->distance)) {
        const auto groupEnd = std::find_if(
            sight.enemies.begin(), sight.enemies.end(),
            [&](const EnemySight& other) { return other.distance > enemy->distance + kGroupLength; });
        const std::span<const EnemySight> group(sight.enemies.begin(), groupEnd);
        return policy.LaneThrough(group, sight.power, bounds);
    }
    if (row != nullptr) {
        const float lane = row->gates[policy.PickGate(*row, sight.power)].lane;
        return std::clamp(lane, bounds.left, bounds.right);
    }
    return sight.lane;
}

AutoplayInput::AutoplayInput(engine::World& world, std::unique_ptr<Policy> policy)
    : world_(world), policy_(std::move(policy)) {}

void AutoplayInput::Poll(std::uint64_t frame, const engine::PointLocator& locate,
                         std::vector<engine::InputEvent>& out) {
    if (!UseScreens(frame, locate, out)) Steer(out);
}

bool AutoplayInput::InPlay() const {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->gameStarted() && manager->player && manager->player->IsAlive();
}

bool AutoplayInput::UseScreens(std::uint64_t frame, const engine::PointLocator& locate,
                               std::vector<engine::InputEvent>& out) {
    if (!pressedButton_.empty()) {
        for (const ScreenButton& button : kButtons) {
            if (button.counts != nullptr && pressedButton_ == button.name) ++(outcomes_.*button.counts);
        }
        pressedButton_.clear();
        Release(out);
        return true;
    }
    if (!locate || (InPlay() && frame % kGlanceFrames != 0 && seenButton_.empty())) return false;
    for (const ScreenButton& button : kButtons) {
        const std::optional<engine::ScreenPoint> at = locate(button.name);
        if (!at) continue;
        if (seenButton_ != button.name) {
            seenButton_ = button.name;
            seenSince_ = frame;
        }
        if (down_) {
            Release(out);
        } else if (frame - seenSince_ >= kReactionFrames) {
            // The shop shows with the attack button: what to buy is settled before the fight is started.
            if (button.name == kAttackButton && Buy(locate, out)) return true;
            Press(at->x, at->y, out);
            pressedButton_ = button.name;
            if (pressedButton_ == kAttackButton) SeeFight();
            if (pressedButton_ == kStartButton) policy_->BeginRun(world_.GetRandom());
            seenButton_.clear();
        }
        return true;
    }
    seenButton_.clear();
    return false;
}

bool AutoplayInput::Buy(const engine::PointLocator& locate, std::vector<engine::InputEvent>& out) {
    const Sight* sight = eyes_.Look(world_);
    if (sight == nullptr) return false;
    const std::optional<size_t> pick = policy_->PickOffer(sight->shop);
    if (!pick) return false;
    const std::string& offer = sight->shop.offers[*pick].button;
    const std::optional<engine::ScreenPoint> at = locate(offer);
    if (!at) return false;
    Press(at->x, at->y, out);
    pressedButton_ = offer;
    purchases_.push_back(offer);
    // The attack button waits for another look once the purchase has locked the shop.
    seenButton_.clear();
    return true;
}

void AutoplayInput::SeeFight() {
    const Sight* sight = eyes_.Look(world_);
    powerAtFights_.push_back(sight != nullptr ? sight->power : 0);
}

void AutoplayInput::Steer(std::vector<engine::InputEvent>& out) {
    const InputController* input = InputController::Instance();
    if (input == nullptr || !input->allowInput || input->inputSensibility <= 0) return;
    const Sight* sight = eyes_.Look(world_);
    if (sight == nullptr) return;

    const engine::Application& screen = world_.GetApplication();
    if (!down_) {
        // The frame a touch begins moves nothing.
        Press(static_cast<float>(screen.screenWidth) / 2,
              static_cast<float>(screen.screenHeight) * kSteeringHeight, out);
        return;
    }
    const float error = TargetLane(*sight, *policy_, {input->bounds.x, input->bounds.y}) - sight->lane;
    if (std::abs(error) < kLaneTolerance) return;

    const bool horizontal = input->swipeInputDirection == InputController::Direction::Horizontal;
    const float pixels = error * 150 / input->inputSensibility;
    const float from = horizontal ? x_ : y_;
    const float extent = static_cast<float>(horizontal ? screen.screenWidth : screen.screenHeight);
    const float to = std::clamp(from + pixels, kEdgeMargin, extent - kEdgeMargin);
    if (to == from) {
        Release(out);  // at the edge: lift the finger and start again from the centre
        return;
    }
    (horizontal ? x_ : y_) = to;
    out.push_back(PointerEvent(engine::InputEvent::Kind::PointerMove, x_, y_));
}

void AutoplayInput::Press(float x, float y, std::vector<engine::InputEvent>& out) {
    x_ = x;
    y_ = y;
    down_ = true;
    out.push_back(PointerEvent(engine::InputEvent::Kind::PointerDown, x, y));
}

void AutoplayInput::Release(std::vector<engine::InputEvent>& out) {
    down_ = false;
    out.push_back(PointerEvent(engine::InputEvent::Kind::PointerUp, x_, y_));
}

}  // namespace autoplay
