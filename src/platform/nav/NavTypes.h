#pragma once

namespace engine {

/// Registers the authored types of navigation.
void RegisterNavTypes();

}  // namespace engine
