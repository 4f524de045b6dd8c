/*
 * Describes NavMeshAgent for the engine's reflection: Reflect pairs field names with member
 * pointers, and RegisterNavTypes adds the type to the registry.
 */
#include "platform/nav/NavTypes.h"

#include "platform/data/Reflection.h"
#include "platform/nav/NavMeshAgent.h"

namespace engine {

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
}

// The registry is global, so registration does not depend on a World or a NavigationSystem.
void RegisterNavTypes() { TypeRegistry::Global().Add<NavMeshAgent>(); }

}  // namespace engine
