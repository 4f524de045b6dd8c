/*
 * Copies an upgrade's derived level and prices into its data, calling the inherited Validate()
 * last so it runs with all four values in place.
 */
#include "economy/idle/UpgradeData.h"

#include "economy/idle/UpgradeController.h"

namespace IdleFramework {

void UpgradeData::Validate(UpgradeController& controller) {
    TrySetProperty(currentLevel, controller.CurrentLevel());
    TrySetProperty(currentRelativeLevel, controller.CurrentRelativeLevel());
    TrySetProperty(currentBasePrice, controller.CurrentBasePrice());
    TrySetProperty(currentPrice, controller.CurrentPrice());
    Validate();
}

}  // namespace IdleFramework
