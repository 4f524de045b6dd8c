#pragma once

#include <string_view>

#include "economy/idle/LeveledModifierController.h"
#include "platform/object/Ref.h"

namespace IdleFramework {

class UpgradeController;

/// A modifier whose number follows an upgrade's current level (or its own, relative level when the upgrade
/// inherits its level and `useRelativeLevel` is set); level 1 when no upgrade is bound. With
/// `unlocksWithUpgrade` it takes effect only while the upgrade is unlocked.
class UpgradeModifierController : public LeveledModifierController {
  public:
    std::string_view EntityType() const override { return "UpgradeModifier"; }

    static void Reflect(engine::TypeBuilder<UpgradeModifierController>& type);

  protected:
    void Awake() override;
    int SourceLevel() const override;
    bool SourceUnlocks() const override;

  private:
    engine::Ref<UpgradeController> upgrade;
    bool useRelativeLevel = false;
    bool unlocksWithUpgrade = false;
};

}  // namespace IdleFramework
