/*
 * Switches content and hint by whether the watched tiles are open. Enabling watches the single
 * tile and every listed one, then evaluates at once; a later callback starts a routine that
 * evaluates again on the next frame. Disabling drops the watches, so each enable builds them anew.
 */
#include "unlockables/TileFeatureController.h"

#include <algorithm>

void TileFeatureController::Reflect(engine::TypeBuilder<TileFeatureController>& type) {
    type.Field("autoDetect", &TileFeatureController::autoDetect)
        .Field("tile", &TileFeatureController::tile)
        .Field("tiles", &TileFeatureController::tiles)
        .Field("mode", &TileFeatureController::mode)
        .Field("content", &TileFeatureController::content)
        .Field("hint", &TileFeatureController::hint)
        .Field("onChange", &TileFeatureController::onChange);
}

void TileFeatureController::Awake() {
    if (engine::Transform* shown = content.Get()) shown->GetSceneObject().SetActive(false);
}

void TileFeatureController::OnEnable() {
    const auto later = [this] { StartRoutine(UpdateNextFrame()); };
    watch.Watch(tile.Get(), later);
    for (const engine::Ref<TileController>& entry : tiles) watch.Watch(entry.Get(), later);
    UpdateState();
}

engine::Routine TileFeatureController::UpdateNextFrame() {
    co_await engine::NextFrame{};
    UpdateState();
}

// In And mode an unset `tile` is left out and the list alone decides. With `tile` set and an empty
// list, `tile` alone decides in both modes, since any_of over nothing is false and all_of is true.
bool TileFeatureController::Evaluate() const {
    const auto open = [](const engine::Ref<TileController>& entry) {
        return FeatureSwitch::IsOpen(entry.Get());
    };
    switch (mode) {
        case TileSelectionMode::Or:
            return open(tile) || std::any_of(tiles.begin(), tiles.end(), open);
        case TileSelectionMode::And:
            return (!tile || open(tile)) && std::all_of(tiles.begin(), tiles.end(), open);
    }
    return true;
}

void TileFeatureController::UpdateState() {
    if (content.Get() == nullptr || (!tile && tiles.empty())) return;
    FeatureSwitch::Apply(Evaluate(), content, hint, onChange, unlocked);
}
