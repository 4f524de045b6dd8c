#pragma once

namespace engine {

/// Registers the authored types of colliders, bodies and the character controller.
void RegisterPhysicsTypes();

}  // namespace engine
