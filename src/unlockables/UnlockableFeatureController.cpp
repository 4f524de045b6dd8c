/*
 * Switches content and hint by the open state of a list of unlockables. Enabling watches each
 * entry and evaluates immediately; a watch callback only schedules another evaluation for the next
 * frame, outside the event that caused it. Disabling removes the watches.
 */
#include "unlockables/UnlockableFeatureController.h"

#include <algorithm>

void UnlockableFeatureController::Reflect(engine::TypeBuilder<UnlockableFeatureController>& type) {
    type.Field("unlockables", &UnlockableFeatureController::unlockables)
        .Field("mode", &UnlockableFeatureController::mode)
        .Field("content", &UnlockableFeatureController::content)
        .Field("hint", &UnlockableFeatureController::hint)
        .Field("autoDetect", &UnlockableFeatureController::autoDetect)
        .Field("autoDetectLayerMask", &UnlockableFeatureController::autoDetectLayerMask)
        .Field("onChange", &UnlockableFeatureController::onChange);
}

// Hidden up front, so the content does not show before the first evaluation has decided.
void UnlockableFeatureController::Awake() {
    if (engine::Transform* shown = content.Get()) shown->GetSceneObject().SetActive(false);
}

void UnlockableFeatureController::OnEnable() {
    for (const engine::Ref<UnlockableController>& unlockable : unlockables) {
        watch.Watch(unlockable.Get(), [this] { StartRoutine(UpdateNextFrame()); });
    }
    UpdateState();
}

void UnlockableFeatureController::OnDisable() {
    watch.UnwatchAll();
}

engine::Routine UnlockableFeatureController::UpdateNextFrame() {
    co_await engine::NextFrame{};
    UpdateState();
}

void UnlockableFeatureController::UpdateState() {
    // An empty list stops here; otherwise all_of would pass in And mode with nothing to open.
    if (content.Get() == nullptr || unlockables.empty()) return;
    const auto open = [](const engine::Ref<UnlockableController>& unlockable) {
        return FeatureSwitch::IsOpen(unlockable.Get());
    };
    // With one of three entries open, Or gives true and And gives false.
    bool state = true;
    if (mode == SelectionMode::Or) state = std::any_of(unlockables.begin(), unlockables.end(), open);
    if (mode == SelectionMode::And) state = std::all_of(unlockables.begin(), unlockables.end(), open);
    FeatureSwitch::Apply(state, content, hint, onChange, unlocked);
}
