/*
 * Turns each spending step into one TryPayAmount() on the unlockable found in Awake(). A step
 * needs the base class's consent and a cost that can be paid; without an unlockable none is
 * allowed.
 */
#include "unlockables/UnlockableUnlockController.h"

#include "platform/log/Log.h"

void UnlockableUnlockController::Awake() {
    unlockable = GetComponent<UnlockableController>();
    if (!unlockable)
        engine::Log::Error("the unlock zone {} has no unlockable on its object", GetSceneObject().Name());
}

bool UnlockableUnlockController::CanStepInteraction() {
    UnlockableController* target = unlockable.Get();
    return SpendingStepController::CanStepInteraction() && target != nullptr && target->CanPayAnyAmount();
}

void UnlockableUnlockController::OnStepInteraction() {
    SpendingStepController::OnStepInteraction();
    if (UnlockableController* target = unlockable.Get()) target->TryPayAmount(CurrentStepAmount());
}
