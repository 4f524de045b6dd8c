/*
 * Gathers experience points against a threshold read from the level modifier and turns a reached
 * threshold into a level change. `AddXp` either advances through `SetLevel` or, with
 * `lockLevelUp`, sets `levelLocked` and leaves the advance to a later `SetLevel` call. Level and
 * points changes pass through `Changed`, which revalidates and marks the save dirty, while loading
 * writes the fields directly.
 */
#include "economy/idle/LevelController.h"

#include <cmath>

#include "economy/idle/FirstListed.h"
#include "economy/idle/LevelModifierController.h"
#include "platform/log/Log.h"
#include "save/SaveManager.h"
#include "save/SavedEntityData.h"

namespace IdleFramework {

void LevelController::Awake() {
    IdleEntityController::Awake();
    EntitySaveSystem::SaveManager::AddListener(*this);
    // Only the -1 marker is replaced, so an authored level stands.
    if (level == -1) level = 0;
    if (xp == -1) xp = 0;
}

float LevelController::CurrentLevelXp() const {
    const ModifierController* threshold = levelModifier.Get();
    return threshold != nullptr ? threshold->CurrentModifier() : 0.0f;
}

float LevelController::CurrentLevelProgress() const {
    const float threshold = CurrentLevelXp();
    // Written as a negated comparison so that a NaN threshold also gives 1 and the division never
    // sees 0.
    if (IsMaxLevel() || !(threshold > 0)) return 1;
    return xp / threshold;
}

// With a threshold of 100 and 90 points, adding 30 gives 120: the level rises by one, the points
// restart at 0 and the extra 20 are lost. Without a level modifier the threshold is 0, so any
// accepted call completes the level.
bool LevelController::AddXp(float value) {
    if (!(value >= 0)) {
        engine::Log::Error("[Level] '{}': refused {} experience points", id, value);
        return false;
    }
    if (lockLevelUp && levelLocked) return false;
    if (IsMaxLevel()) return false;
    xp += value;
    const bool reached = xp >= CurrentLevelXp();
    // Set before `SetLevel`, which clears it again, so it stays true only while a locked level-up
    // waits.
    didLevelUp = reached;
    if (reached) {
        if (lockLevelUp) {
            levelLocked = true;
        } else {
            SetLevel(level + 1);
        }
    }
    Changed();
    return reached;
}

void LevelController::SetLevel(int newLevel) {
    if (lockLevelUp && !levelLocked) return;
    if (newLevel == level) return;
    levelLocked = false;
    didLevelUp = false;
    xp = 0;
    level = newLevel;
    Changed();
    // Raised last, so handlers read the new level with its points already at 0.
    OnLevelUp.Raise(this, {});
}

void LevelController::Changed() {
    Invalidate();
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

LevelModifierController* LevelController::GetModifier(std::string_view modifierId) const {
    return FirstListedWithId(modifiers, modifierId);
}

bool LevelController::TryGetModifier(std::string_view modifierId, LevelModifierController*& modifier) const {
    modifier = GetModifier(modifierId);
    return modifier != nullptr;
}

void LevelController::SaveState(EntitySaveSystem::SavedEntityData& data) {
    data.SetValue(XpKey(), xp);
    data.SetValue(LevelKey(), level);
}

// Each key is checked on its own, so a rejected level does not stop the points from loading.
void LevelController::LoadSavedState(EntitySaveSystem::SavedEntityData& data) {
    if (data.HasKey(LevelKey())) {
        const int storedLevel = data.GetValue(LevelKey(), level);
        if (storedLevel >= 0) {
            level = storedLevel;
        } else {
            engine::Log::Error("[Level] '{}': the stored level {} is negative; it keeps {}", id, storedLevel,
                               level);
        }
    }
    if (data.HasKey(XpKey())) {
        const float storedXp = data.GetValue(XpKey(), xp);
        if (std::isfinite(storedXp) && storedXp >= 0) {
            xp = storedXp;
        } else {
            engine::Log::Error("[Level] '{}': the stored experience {} is not a count of points; it keeps {}",
                               id, storedXp, xp);
        }
    }
}

void LevelController::Reflect(engine::TypeBuilder<LevelController>& type) {
    type.Base<IdleEntityController>()
        .Field("level", &LevelController::level)
        .Field("maxLevel", &LevelController::maxLevel)
        .Field("levelModifier", &LevelController::levelModifier)
        .Field("modifiers", &LevelController::modifiers)
        .Field("lockLevelUp", &LevelController::lockLevelUp);
}

}  // namespace IdleFramework
