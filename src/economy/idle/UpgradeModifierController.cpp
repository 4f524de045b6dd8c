/*
 * Drives a leveled modifier from an upgrade: SourceLevel() and SourceUnlocks() read the upgrade
 * afresh on each call, and both have an answer for when none is bound.
 */
#include "economy/idle/UpgradeModifierController.h"

#include "economy/idle/UpgradeController.h"
#include "platform/log/Log.h"

namespace IdleFramework {

void UpgradeModifierController::Awake() {
    LeveledModifierController::Awake();
    if (UpgradeController* source = upgrade.Get()) {
        DependOn(*source);
    } else if (unlocksWithUpgrade) {
        engine::Log::Error("[UpgradeModifier] '{}': unlocks with its upgrade but has none; it stays unlocked",
                           id);
    }
}

int UpgradeModifierController::SourceLevel() const {
    const UpgradeController* source = upgrade.Get();
    if (source == nullptr) return 1;
    // The two levels differ only while the upgrade inherits: with an own level of 2 and a base
    // level of 3, uncapped, the relative level is 2 and the current one 5.
    return useRelativeLevel && source->InheritLevel() ? source->CurrentRelativeLevel()
                                                      : source->CurrentLevel();
}

bool UpgradeModifierController::SourceUnlocks() const {
    const UpgradeController* source = upgrade.Get();
    // A missing upgrade counts as unlocked, which is the outcome Awake() logs.
    return !unlocksWithUpgrade || source == nullptr || source->Unlocked();
}

void UpgradeModifierController::Reflect(engine::TypeBuilder<UpgradeModifierController>& type) {
    type.Base<LeveledModifierController>()
        .Field("upgrade", &UpgradeModifierController::upgrade)
        .Field("useRelativeLevel", &UpgradeModifierController::useRelativeLevel)
        .Field("unlocksWithUpgrade", &UpgradeModifierController::unlocksWithUpgrade);
}

}  // namespace IdleFramework
