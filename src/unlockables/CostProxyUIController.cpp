/*
 * Redraws the cost slots when the proxy raises OnUpdate, as it does after a payment or a reset of
 * its costs. Awake must find the proxy before OnEnable subscribes to it, and OnDisable ends that
 * subscription.
 */
#include "unlockables/CostProxyUIController.h"

void CostProxyUIController::Awake() {
    controller = GetComponent<CostProxyController>();
}

void CostProxyUIController::OnEnable() {
    CostProxyController* proxy = controller.Get();
    if (proxy == nullptr) return;
    subscribed = proxy;
    subscription =
        proxy->OnUpdate.Subscribe([this](engine::Object* sender, const engine::EventArgs& arguments) {
            Unlockable_OnUpdate(sender, arguments);
        });
}

void CostProxyUIController::OnDisable() {
    // A proxy that was destroyed first reads as null and needs no unsubscribing.
    if (CostProxyController* proxy = subscribed.Get()) proxy->OnUpdate.Unsubscribe(subscription);
    subscribed = {};
}

void CostProxyUIController::Unlockable_OnUpdate(engine::Object*, const engine::EventArgs&) {
    UpdateState();
}

void CostProxyUIController::UpdateState() {
    if (CostProxyController* proxy = controller.Get())
        CostSlots::Show(costs, proxy->CurrentCosts(), shortReported);
}
