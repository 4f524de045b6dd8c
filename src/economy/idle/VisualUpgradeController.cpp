#include "economy/idle/VisualUpgradeController.h"

namespace IdleFramework {

void VisualUpgradeController::SetUpgrade(UpgradeController* value) {
    if (upgrade == value) return;
    upgrade = value;
    RewatchSource();
}

int VisualUpgradeController::CurrentLevel() const {
    return upgrade->CurrentLevel();
}

void VisualUpgradeController::WatchSource() {
    // Every revalidation, not only its own purchases: an inherited level changes when the base is bought.
    if (UpgradeController* source = upgrade.Get()) Watch(*source, source->OnInvalidate);
}

}  // namespace IdleFramework
