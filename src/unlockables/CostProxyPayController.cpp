/*
 * Connects the stepped interaction to the cost proxy on the same object: a step pays the current
 * step amount as long as the proxy reports that it can be paid. It listens to OnComplete only
 * between the begin and end of an interaction, where a finished payment resets the timeout.
 */
#include "unlockables/CostProxyPayController.h"

void CostProxyPayController::Awake() {
    SpendingStepController::Awake();
    accumulator = GetComponent<CostProxyController>();
}

void CostProxyPayController::OnInteractionBegin() {
    SpendingStepController::OnInteractionBegin();
    CostProxyController* proxy = accumulator.Get();
    if (proxy == nullptr) return;
    subscribed = proxy;
    completeSubscription =
        proxy->OnComplete.Subscribe([this](engine::Object*, const engine::EventArgs&) { ResetTimeout(); });
}

void CostProxyPayController::OnInteractionEnd() {
    SpendingStepController::OnInteractionEnd();
    UnsubscribeComplete();
}

void CostProxyPayController::UnsubscribeComplete() {
    if (CostProxyController* proxy = subscribed.Get()) proxy->OnComplete.Unsubscribe(completeSubscription);
    // Clearing the handle makes a repeated call do nothing, as when OnDestroy follows
    // OnInteractionEnd.
    subscribed = {};
}

bool CostProxyPayController::CanStepInteraction() {
    CostProxyController* proxy = accumulator.Get();
    return proxy != nullptr && proxy->CanPayAnyAmount();
}

void CostProxyPayController::OnStepInteraction() {
    if (CostProxyController* proxy = accumulator.Get()) proxy->TryPayAmount(CurrentStepAmount());
}
