#pragma once

#include <string_view>

#include "economy/currency/EconomyEnums.h"
#include "economy/currency/IdleEntityController.h"

namespace IdleFramework {

/// A number that grows with a level and is applied to other values (prices, the economy's speed, thresholds).
class ModifierController : public IdleEntityController {
  public:
    std::string_view EntityType() const override { return "Modifier"; }

    /// The number at the current level; every concrete modifier overrides it.
    virtual float CurrentModifier() const { return currentModifier; }
    /// `value` combined with the current number.
    virtual float Apply(float value) const = 0;
    virtual float GetModifierAtLevel(int level) const = 0;

    static void Reflect(engine::TypeBuilder<ModifierController>& type) { type.Base<IdleEntityController>(); }

  protected:
    /// number + value for Add, number × value for Multiply.
    static float Combine(ModifierType type, float number, float value) {
        return type == ModifierType::Add ? number + value : number * value;
    }

  private:
    const float currentModifier = 0;
};

}  // namespace IdleFramework
