/*
 * Redraws the remaining costs at the start and after each OnSpend of the unlockable on the same
 * object, subscribing only while enabled.
 */
#include "unlockables/UnlockableUIController.h"

void UnlockableUIController::Awake() {
    unlockable = GetComponent<UnlockableController>();
}

void UnlockableUIController::OnEnable() {
    UnlockableController* target = unlockable.Get();
    if (target == nullptr) return;
    // Remembered so that OnDisable() hands the subscription back to the very object that issued
    // it, if it still exists.
    subscribed = target;
    subscription =
        target->OnSpend.Subscribe([this](engine::Object* sender, const CurrencyAmountEventArgs& arguments) {
            Unlockable_OnSpend(sender, arguments);
        });
}

void UnlockableUIController::OnDisable() {
    if (UnlockableController* target = subscribed.Get()) target->OnSpend.Unsubscribe(subscription);
    subscribed = {};
}

void UnlockableUIController::Unlockable_OnSpend(engine::Object*, const CurrencyAmountEventArgs&) {
    UpdateState();
}

void UnlockableUIController::UpdateState() {
    if (UnlockableController* target = unlockable.Get())
        CostSlots::Show(costs, target->CurrentCosts(), shortReported);
}
