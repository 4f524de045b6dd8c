#pragma once

#include "platform/object/Ref.h"
#include "unlockables/SpendingStepController.h"
#include "unlockables/UnlockableController.h"

/// Drains the player's money into the unlockable on the same object while the player stands in its trigger.
class UnlockableUnlockController : public SpendingStepController {
  public:
    static void Reflect(engine::TypeBuilder<UnlockableUnlockController>& type) {
        type.Base<SpendingStepController>();
    }

  protected:
    void Awake() override;
    bool CanStepInteraction() override;
    void OnStepInteraction() override;

  private:
    engine::Ref<UnlockableController> unlockable;
};
