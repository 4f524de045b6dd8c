#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/currency/IdleEntityController.h"
#include "platform/object/Ref.h"
#include "save/ISavedEntityListener.h"

namespace IdleFramework {

class LevelModifierController;
class ModifierController;

/// An experience level: gathers points, levels up when they reach the current level's threshold (the level
/// modifier's number) and announces each new level. With `lockLevelUp` the threshold only locks the level and
/// a separate LevelUp() advances it. Persists its points under prefix + "_xp" and its level under
/// prefix + "_level".
class LevelController : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
  public:
    std::string_view EntityType() const override { return "Level"; }

    int CurrentLevel() const { return level; }
    /// 1 or more is the highest level; 0 or less means no maximum.
    int MaxLevel() const { return maxLevel; }
    /// The points gathered in the current level.
    float CurrentXp() const { return xp; }
    /// The points that complete the current level: the level modifier's number, 0 without one.
    float CurrentLevelXp() const;
    /// xp / threshold; 1 at (or above) the maximum level and while the threshold is not positive.
    float CurrentLevelProgress() const;
    /// Whether the last AddXp reached the threshold and still waits for its level-up.
    bool DidLevelUp() const { return didLevelUp; }

    /// Adds points; true when they reach the threshold (points beyond it are dropped: one level per call).
    /// Refused (false) at or above the maximum level, while a locked level-up waits, and for a negative or
    /// NaN number of points.
    bool AddXp(float value);
    void LevelUp() { SetLevel(level + 1); }
    /// Moves to `newLevel` with no points; with locked level-ups only once the threshold was reached.
    void SetLevel(int newLevel);

    /// The first listed level modifier with this id; true when it is set and alive.
    bool TryGetModifier(std::string_view modifierId, LevelModifierController*& modifier) const;
    LevelModifierController* GetModifier(std::string_view modifierId) const;

    /// Raised by every level change; sender = the level controller.
    engine::GuardedEvent<engine::EventArgs> OnLevelUp;

    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    /// Restores the level and the points without validating; the enable and first-frame steps validate. A
    /// negative level or non-finite or negative points keep the current values.
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<LevelController>& type);

  protected:
    void Awake() override;

  private:
    bool IsMaxLevel() const { return maxLevel >= 1 && level >= maxLevel; }
    std::string XpKey() const { return prefix + "_xp"; }
    std::string LevelKey() const { return prefix + "_level"; }
    /// Invalidates and marks the saved entity dirty.
    void Changed();

    /// −1 means "not set" and becomes 0 on creation.
    int level = -1;
    int maxLevel = -1;
    engine::Ref<ModifierController> levelModifier;
    std::vector<engine::Ref<LevelModifierController>> modifiers;
    bool lockLevelUp = false;
    float xp = -1;
    bool levelLocked = false;
    bool didLevelUp = false;
};

}  // namespace IdleFramework
