/*
 * Fills a text label with the current level number, and warns from Start alone, since a failed
 * write in OnEnable may still succeed by then.
 */
#include "core/LevelNumberText.h"

#include "core/GameLevelsController.h"
#include "platform/log/Log.h"

void LevelNumberText::Start() {
    if (!Write()) {
        engine::Log::Warning("'{}' shows no level number: it needs a text label and a level controller", Name());
    }
}

bool LevelNumberText::Write() {
    // The label found is kept, so later writes skip the lookup.
    if (!label) label = GetComponent<engine::Text>();
    const GameLevelsController* levels = GameLevelsController::Instance();
    if (!label || levels == nullptr) return false;
    label->SetText(prefix + std::to_string(levels->RealLevelIndex()) + suffix);
    return true;
}
