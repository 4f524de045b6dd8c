#pragma once

namespace engine {

/// Registers the authored types of rendering: cameras, lights, meshes, materials, particles, labels.
void RegisterRenderTypes();

}  // namespace engine
