/*
 * Finds the stack once in Awake, listens to its change event while enabled, and works out the
 * marker's visibility and height anew on each change.
 */
#include "resources/ResourceStackMaxIndicatorController.h"

#include "core/ObjectExtensions.h"
#include "platform/log/Log.h"

void ResourceStackMaxIndicatorController::Awake() {
    stack = GetSceneObject().GetComponentInParent<ResourceStackController>();
    if (!stack) engine::Log::Error("{}: no resource stack on this object or above it to watch", Name());
}

void ResourceStackMaxIndicatorController::OnEnable() {
    if (ResourceStackController* watched = stack.Get()) {
        subscription = watched->OnStackChanged.Subscribe([this](engine::Object*, const auto&) { Refresh(); });
    }
    // Changes made while this was disabled reached no subscriber, so the marker catches up here.
    Refresh();
}

void ResourceStackMaxIndicatorController::OnDisable() {
    if (ResourceStackController* watched = stack.Get()) watched->OnStackChanged.Unsubscribe(subscription);
    subscription = 0;
}

void ResourceStackMaxIndicatorController::Refresh() {
    ResourceStackController* watched = stack.Get();
    engine::Transform* marker = content.Get();
    if (watched == nullptr || marker == nullptr) return;
    // A stack of size 0 counts as full while empty; an unbounded one never does.
    const bool full = watched->HasMaxItems();
    ObjectExtensions::ToggleActive(marker->GetSceneObject(), full);
    engine::Transform* arrival = watched->GetNextPositionTransform();
    if (!full || arrival == nullptr) return;
    const engine::Transform* parent = GetTransform().Parent();
    // Only the height of this point is used: a local y of 2 with an offset of 0.5 puts the marker
    // at 2.5, while x and z come from the offset alone.
    const glm::vec3 point =
        parent != nullptr ? parent->InverseTransformPoint(arrival->Position()) : arrival->Position();
    marker->SetLocalPosition({offset.x, point.y + offset.y, offset.z});
}
