#pragma once

#include <string_view>

#include "economy/idle/ModifierController.h"

namespace IdleFramework {

/// A modifier whose number follows an upgrade's level. The idle manager multiplies these into the economy's
/// speed; the number itself comes with the upgrades.
class UpgradeModifierController : public ModifierController {
  public:
    std::string_view EntityType() const override { return "UpgradeModifier"; }

    static void Reflect(engine::TypeBuilder<UpgradeModifierController>& type) {
        type.Base<ModifierController>();
    }
};

}  // namespace IdleFramework
