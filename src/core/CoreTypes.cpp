#include "core/CoreTypes.h"

#include "core/StateMachine.h"
#include "platform/data/Reflection.h"

void RegisterCoreTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<StateTransition>();
    registry.Add<StateMachine>();
}
