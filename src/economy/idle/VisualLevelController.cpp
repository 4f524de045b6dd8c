/*
 * Ties a visual tier to a level controller; CurrentLevel() dereferences it unchecked, relying on
 * UpdateState() to test HasSource() first.
 */
#include "economy/idle/VisualLevelController.h"

namespace IdleFramework {

void VisualLevelController::SetLevel(LevelController* value) {
    if (level == value) return;
    level = value;
    RewatchSource();
}

int VisualLevelController::CurrentLevel() const {
    return level->CurrentLevel();
}

void VisualLevelController::WatchSource() {
    if (LevelController* source = level.Get()) Watch(*source, source->OnLevelUp);
}

}  // namespace IdleFramework
