/*
 * Computes a modifier's number from its source's level and caches it. `Validate` asks the subclass
 * for the lock state and the level, and `Apply` then uses only those cached results, so a new
 * level counts after the next validation.
 */
#include "economy/idle/LeveledModifierController.h"

#include <algorithm>
#include <cmath>

namespace IdleFramework {

float LeveledModifierController::Apply(float value) const {
    return unlocked ? Combine(type, currentModifier, value) : value;
}

// Value with base 1, increase 0.1 and level 3 gives 1.3. Percent with base 100, increase -0.1 and
// level 2 uses the factor 0.9 and gives 81. An increase of 0 keeps the base number and meets
// neither bound.
float LeveledModifierController::GetModifierAtLevel(int level) const {
    float number = 0;
    switch (increaseMethod) {
        case IdleFramework::IncreaseMethod::Value:
            number = baseModifier + modifierIncrease * static_cast<float>(level);
            break;
        case IdleFramework::IncreaseMethod::Percent: {
            const float factor = modifierIncrease > 0 ? modifierIncrease : modifierIncrease + 1;
            number = baseModifier * static_cast<float>(std::pow(static_cast<double>(factor), level));
            break;
        }
    }
    if (modifierIncrease > 0) number = std::min(number, maxModifier);
    if (modifierIncrease < 0) number = std::max(number, minModifier);
    return number;
}

void LeveledModifierController::Validate() {
    unlocked = SourceUnlocks();
    currentModifier = GetModifierAtLevel(SourceLevel());
    ModifierController::Validate();
}

void LeveledModifierController::Reflect(engine::TypeBuilder<LeveledModifierController>& type) {
    type.Base<ModifierController>()
        .Field("type", &LeveledModifierController::type)
        .Field("baseModifier", &LeveledModifierController::baseModifier)
        .Field("increaseMethod", &LeveledModifierController::increaseMethod)
        .Field("modifierIncrease", &LeveledModifierController::modifierIncrease)
        .Field("maxModifier", &LeveledModifierController::maxModifier)
        .Field("minModifier", &LeveledModifierController::minModifier);
}

}  // namespace IdleFramework
