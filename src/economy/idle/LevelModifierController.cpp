/*
 * Binds a modifier to a level controller: `Awake` registers the dependency, and `SourceLevel`
 * feeds the inherited `Validate` its level.
 */
#include "economy/idle/LevelModifierController.h"

namespace IdleFramework {

void LevelModifierController::Awake() {
    LeveledModifierController::Awake();
    if (LevelController* source = level.Get()) DependOn(*source);
}

int LevelModifierController::SourceLevel() const {
    const LevelController* source = level.Get();
    return source != nullptr ? source->CurrentLevel() : 1;
}

}  // namespace IdleFramework
