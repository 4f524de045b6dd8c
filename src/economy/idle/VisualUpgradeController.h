#pragma once

#include "economy/idle/UpgradeController.h"
#include "economy/idle/VisualController.h"

namespace IdleFramework {

/// A visual tier of an upgrade's current (effective, capped) level. It re-evaluates whenever the upgrade
/// revalidates while enabled, so a tier that follows an inherited level switches when the base upgrade is
/// bought.
class VisualUpgradeController : public VisualController {
  public:
    UpgradeController* Upgrade() const { return upgrade.Get(); }
    /// Moves the subscription to the new upgrade.
    void SetUpgrade(UpgradeController* value);

    static void Reflect(engine::TypeBuilder<VisualUpgradeController>& type) {
        type.Base<VisualController>().Field("upgrade", &VisualUpgradeController::upgrade);
    }

  protected:
    int CurrentLevel() const override;
    bool HasSource() const override { return static_cast<bool>(upgrade); }
    void WatchSource() override;

  private:
    engine::Ref<UpgradeController> upgrade;
};

}  // namespace IdleFramework
