#pragma once

namespace engine {

/// Registers the authored value animation.
void RegisterValueAnimTypes();

}  // namespace engine
