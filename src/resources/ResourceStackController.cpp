/*
 * Reports a missing container on waking and reparents items as they come and go; the base stack
 * calls both hooks after its list has changed and before the layout runs.
 */
#include "resources/ResourceStackController.h"

#include "platform/log/Log.h"
#include "resources/StackParenting.h"

void ResourceStackController::Awake() {
    if (!stackContainer)
        engine::Log::Error("{}: the resource stack has no stackContainer; items stay where they are", Name());
}

void ResourceStackController::OnAddItem(ResourceController* item) {
    StackParenting::Attach(*item, stackContainer.Get());
}

void ResourceStackController::OnRemoveItem(ResourceController* item) {
    StackParenting::Detach(*item);
}
