/*
 * Keeps a table parallel to the authored positions that records which item holds which slot.
 * Reserving writes an entry, adding looks the item up and parents it to that slot's transform, and
 * removing clears the entry. Both searches return the table's size when nothing matches, so
 * callers compare against it before indexing.
 */
#include "resources/DisplayStackController.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "resources/StackParenting.h"

void DisplayStackController::Awake() {
    // Sized here once: until this runs the table is empty and no slot can be reserved.
    available.assign(positions.size(), nullptr);
}

size_t DisplayStackController::GetAvailablePositionIndex() const {
    return static_cast<size_t>(
        std::find_if(available.begin(), available.end(), [](const auto& entry) { return !entry; }) -
        available.begin());
}

size_t DisplayStackController::SlotOf(const ResourceController* item) const {
    return static_cast<size_t>(std::find(available.begin(), available.end(), item) - available.begin());
}

engine::Transform* DisplayStackController::GetNextPositionTransform(ResourceController* resource) {
    const size_t index = GetAvailablePositionIndex();
    if (index >= available.size()) return nullptr;
    available[index] = resource;
    return positions[index].Get();
}

void DisplayStackController::OnAddItem(ResourceController* item) {
    size_t slot = SlotOf(item);
    if (slot >= available.size()) {
        slot = GetAvailablePositionIndex();
        if (slot >= available.size()) {
            engine::Log::Warning("{}: no free display slot for {}; it stays where it is", Name(),
                                 item->Name());
            return;
        }
        available[slot] = item;
    }
    engine::Transform* place = positions[slot].Get();
    // The entry stays reserved even though the item is not moved.
    if (place == nullptr) return;
    item->GetTransform().SetParent(place, true);
    // glm::quat takes w first, so this is the identity rotation.
    item->GetTransform().SetLocalPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
}

void DisplayStackController::OnRemoveItem(ResourceController* item) {
    StackParenting::Detach(*item);
    if (const size_t slot = SlotOf(item); slot < available.size()) available[slot] = nullptr;
}
