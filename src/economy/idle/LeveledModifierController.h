#pragma once

#include <limits>

#include "economy/idle/ModifierController.h"

namespace IdleFramework {

/// A modifier whose number grows with the level of a source (a level controller or an upgrade): by a step or
/// a factor per level, bounded by a maximum while it grows and by a minimum while it shrinks.
class LeveledModifierController : public ModifierController {
  public:
    ModifierType Type() const { return type; }
    float BaseModifier() const { return baseModifier; }
    void SetBaseModifier(float value) { SetProperty(baseModifier, value); }
    IdleFramework::IncreaseMethod IncreaseMethod() const { return increaseMethod; }
    float ModifierIncrease() const { return modifierIncrease; }
    void SetModifierIncrease(float value) { SetProperty(modifierIncrease, value); }
    float MaxModifier() const { return maxModifier; }
    void SetMaxModifier(float value) { SetProperty(maxModifier, value); }
    float MinModifier() const { return minModifier; }
    /// Whether Apply takes effect.
    bool Unlocked() const { return unlocked; }

    float CurrentModifier() const override { return currentModifier; }
    /// `value` unchanged while locked, otherwise combined with the current number.
    float Apply(float value) const override;
    /// Value: base + increase × level. Percent: a positive increase is the factor per level (1.15 is +15 %),
    /// a negative one the fraction taken off per level (−0.1 keeps 90 %).
    float GetModifierAtLevel(int level) const override;
    void Validate() override;

    static void Reflect(engine::TypeBuilder<LeveledModifierController>& type);

  protected:
    /// The source's level; 1 when there is no source.
    virtual int SourceLevel() const = 0;
    virtual bool SourceUnlocks() const = 0;

  private:
    ModifierType type = ModifierType::Multiply;
    /// The number at level 0.
    float baseModifier = 1;
    IdleFramework::IncreaseMethod increaseMethod = IdleFramework::IncreaseMethod::Value;
    float modifierIncrease = 0.1f;
    float maxModifier = std::numeric_limits<float>::infinity();
    float minModifier = -std::numeric_limits<float>::infinity();
    bool unlocked = true;
    float currentModifier = 0;
};

}  // namespace IdleFramework
