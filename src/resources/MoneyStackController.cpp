/*
 * Passes added items to StackParenting with the container, and removed ones for detaching,
 * computing no positions.
 */
#include "resources/MoneyStackController.h"

#include "resources/StackParenting.h"

void MoneyStackController::OnAddItem(ResourceController* item) {
    StackParenting::Attach(*item, stackContainer.Get());
}

void MoneyStackController::OnRemoveItem(ResourceController* item) {
    StackParenting::Detach(*item);
}
