/*
 * Supplies a modifier with one authored number, whatever the level. `Apply` adds that number to
 * the value or multiplies by it, as `type` says, with no lock to pass.
 */
#pragma once

#include <string_view>

#include "economy/idle/ModifierController.h"

namespace IdleFramework {

/// A modifier whose number never changes.
class StaticModifierController : public ModifierController {
  public:
    std::string_view EntityType() const override { return "StaticModifier"; }

    float CurrentModifier() const override { return modifier; }
    float Apply(float value) const override { return Combine(type, modifier, value); }
    float GetModifierAtLevel(int /*level*/) const override { return modifier; }

    static void Reflect(engine::TypeBuilder<StaticModifierController>& type) {
        type.Base<ModifierController>()
            .Field("modifier", &StaticModifierController::modifier)
            .Field("type", &StaticModifierController::type);
    }

  private:
    // With the default type, Multiply, a number of 1 leaves values unchanged.
    float modifier = 1;
    ModifierType type = ModifierType::Multiply;
};

}  // namespace IdleFramework
