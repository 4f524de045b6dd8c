#pragma once

namespace engine {

/// Registers the authored types of the path library.
void RegisterPathTypes();

}  // namespace engine
