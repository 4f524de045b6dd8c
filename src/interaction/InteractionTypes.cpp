/*
 * Adds the interaction system's components and its settings asset to the one global type registry.
 * The timer and step controllers build on the plain controller, which their own Reflect functions
 * name as their base.
 */
#include "interaction/InteractionTypes.h"

#include "interaction/InteractionActor.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionManagerSettings.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/StepInteractionController.h"
#include "interaction/TimerInteractionController.h"
#include "platform/data/Reflection.h"

void RegisterInteractionTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<InteractionController>();
    registry.Add<InteractionActor>();
    registry.Add<InteractionTrigger>();
    registry.Add<TimerInteractionController>();
    registry.Add<StepInteractionController>();
    registry.Add<InteractionManagerSettings>();
}
