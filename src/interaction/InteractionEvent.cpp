/*
 * Raises one event to two audiences in turn: first the bindings held by the authored base, then
 * this class's own listeners in the order they were added.
 */
#include "interaction/InteractionEvent.h"

#include "interaction/InteractionController.h"

void InteractionEvent::Invoke(InteractionController* controller, InteractionState state) const {
    engine::AuthoredEvent::Invoke(engine::Ref<engine::Object>(controller));
    const size_t count = stateListeners_.size();
    for (size_t i = 0; i < count; ++i) stateListeners_[i](controller, state);
}
