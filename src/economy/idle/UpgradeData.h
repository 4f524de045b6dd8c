#pragma once

#include "economy/currency/BaseData.h"

namespace IdleFramework {

class UpgradeController;

/// Describes one upgrade and mirrors its derived level and prices.
class UpgradeData : public BaseData<UpgradeController> {
  public:
    int CurrentLevel() const { return currentLevel; }
    int CurrentRelativeLevel() const { return currentRelativeLevel; }
    float CurrentBasePrice() const { return currentBasePrice; }
    float CurrentPrice() const { return currentPrice; }

    using BaseData::Validate;
    /// Mirrors the upgrade's level, relative level, base price and price; raises OnInvalidate once if one
    /// changed.
    void Validate(UpgradeController& controller) override;

    /// The mirrors are written only by code but kept with the asset.
    static void Reflect(engine::TypeBuilder<UpgradeData>& type) {
        type.Base<BaseData<UpgradeController>>()
            .Field("currentLevel", &UpgradeData::currentLevel)
            .Field("currentRelativeLevel", &UpgradeData::currentRelativeLevel)
            .Field("currentBasePrice", &UpgradeData::currentBasePrice)
            .Field("currentPrice", &UpgradeData::currentPrice);
    }

  private:
    int currentLevel = 0;
    int currentRelativeLevel = 0;
    float currentBasePrice = 0;
    float currentPrice = 0;
};

}  // namespace IdleFramework
