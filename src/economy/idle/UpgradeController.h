#pragma once

#include <string_view>

#include "economy/currency/IdleEntityController.h"

namespace IdleFramework {

/// Something the player buys level by level. So far it carries what the idle manager looks up (its id) and
/// the derived values its data asset mirrors; pricing and buying come with the upgrades.
class UpgradeController : public IdleEntityController {
  public:
    std::string_view EntityType() const override { return "Upgrade"; }

    /// The effective level, including an inherited one.
    int CurrentLevel() const { return currentLevel; }
    /// The own level, capped.
    int CurrentRelativeLevel() const { return currentRelativeLevel; }
    /// The price at level 0.
    float CurrentBasePrice() const { return currentBasePrice; }
    /// The price of the next level.
    float CurrentPrice() const { return currentPrice; }

    static void Reflect(engine::TypeBuilder<UpgradeController>& type) { type.Base<IdleEntityController>(); }

  private:
    int currentLevel = 0;
    int currentRelativeLevel = 0;
    float currentBasePrice = 0;
    float currentPrice = 0;
};

}  // namespace IdleFramework
