/*
 * Keeps the base class's cost list in step with one upgrade, so the inherited payment steps
 * collect its price. CanLevelUp gates both payment entry points and sets the price to 0 when there
 * is no level to buy. The upgrade's invalidation event leads back to UpdateCosts, but only when
 * price or currency differ.
 */
#include "unlockables/UpgradeCostProxyController.h"

bool UpgradeCostProxyController::CanLevelUp() const {
    const IdleFramework::UpgradeController* target = upgrade.Get();
    return target != nullptr && target->CanLevelUp();
}

bool UpgradeCostProxyController::CanPayAnyAmount() {
    return CanLevelUp() && CostProxyController::CanPayAnyAmount();
}

void UpgradeCostProxyController::TryPayAmount(float amount) {
    if (CanLevelUp()) CostProxyController::TryPayAmount(amount);
}

void UpgradeCostProxyController::UpdateCosts() {
    IdleFramework::UpgradeController* target = upgrade.Get();
    IdleFramework::CurrencyAmount price(target != nullptr ? target->Currency() : nullptr);
    price.SetValue(CanLevelUp() ? target->CurrentPrice() : 0.0f);
    costs = {price};
    ResetCurrentCosts();
}

void UpgradeCostProxyController::OnCostPayed() {
    // Reset before levelling: if the next level costs the same, OnUpgradeInvalidate sees an equal
    // price and would leave the paid-off cost in place.
    UpdateCosts();
    if (CanLevelUp()) upgrade->LevelUp();
}

void UpgradeCostProxyController::OnUpgradeInvalidate() {
    const float price = CanLevelUp() ? upgrade->CurrentPrice() : 0.0f;
    const bool samePrice = costs.size() == 1 && costs.front().Value() == price &&
                           costs.front().CurrencyData() == upgrade->Currency();
    if (!samePrice) UpdateCosts();
}

void UpgradeCostProxyController::OnEnable() {
    IdleFramework::UpgradeController* target = upgrade.Get();
    if (target == nullptr) return;
    // Remembered apart from `upgrade`, so OnDisable unsubscribes from the right object even if
    // `upgrade` was reassigned.
    subscribedUpgrade = target;
    subscription = target->OnInvalidate.Subscribe(
        [this](engine::Object*, const engine::EventArgs&) { OnUpgradeInvalidate(); });
}

void UpgradeCostProxyController::OnDisable() {
    if (IdleFramework::UpgradeController* target = subscribedUpgrade.Get())
        target->OnInvalidate.Unsubscribe(subscription);
    subscribedUpgrade = {};
}
