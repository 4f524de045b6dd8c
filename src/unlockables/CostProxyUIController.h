/*
 * Binds a row of authored display slots to the cost proxy beside it: Start draws them once, and
 * the proxy's OnUpdate event drives later redraws.
 */
#pragma once

#include <vector>

#include "platform/object/Ref.h"
#include "unlockables/CostProxyController.h"
#include "unlockables/CostSlots.h"

/// Shows each remaining cost of the cost proxy on the same object, with its currency icon.
class CostProxyUIController : public engine::Component {
  public:
    CostProxyController* Controller() const { return controller.Get(); }

    static void Reflect(engine::TypeBuilder<CostProxyUIController>& type) {
        type.Field("costs", &CostProxyUIController::costs);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The proxy raises its first OnUpdate in its own Awake, possibly before this component has
    // subscribed, so the first drawing cannot rely on the event.
    void Start() override { UpdateState(); }
    virtual void Unlockable_OnUpdate(engine::Object* sender, const engine::EventArgs& arguments);
    virtual void UpdateState();

    std::vector<CostSlot> costs;

  private:
    engine::Ref<CostProxyController> controller;
    engine::GuardedEvent<engine::EventArgs>::Subscription subscription = 0;
    engine::Ref<CostProxyController> subscribed;
    // Set by the first error about too few slots, so that redraws do not repeat it.
    bool shortReported = false;
};
