#pragma once

#include <string_view>

#include "economy/currency/IdleEntityController.h"

namespace IdleFramework {

/// A number that grows with a level and is applied to other values (prices, the economy's speed, thresholds).
class ModifierController : public IdleEntityController {
  public:
    std::string_view EntityType() const override { return "Modifier"; }

    /// The number at the current level; every concrete modifier overrides it.
    virtual float CurrentModifier() const { return currentModifier; }
    virtual float Apply(float value) = 0;
    virtual float GetModifierAtLevel(int level) = 0;

    static void Reflect(engine::TypeBuilder<ModifierController>& type) { type.Base<IdleEntityController>(); }

  private:
    const float currentModifier = 0;
};

}  // namespace IdleFramework
