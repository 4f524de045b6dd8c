#pragma once

#include <glm/glm.hpp>

namespace engine {

class Camera;

/// The sun's orthographic view of the part of a camera's view that receives shadows.
struct ShadowProjection {
    /// World to the sun's clip space (x and y across the map, z along the light, all -1 to 1).
    glm::mat4 viewProjection{1};
    /// World units per texel of the shadow map.
    float texelSize = 0;
    /// Radius of the sphere around the covered part of the view.
    float radius = 0;
};

/// Fits the sun's view around a camera's view from its near plane out to `distance` (at most its far plane).
/// The map covers a sphere around that slice of the view, so it keeps its size however the camera turns, and
/// its centre moves in whole texels, so shadow edges do not crawl or shimmer while the camera moves. Casters
/// up to one radius beyond the sphere toward the sun still cast into it.
ShadowProjection FitShadowProjection(const Camera& camera, glm::vec3 lightDirection, float distance,
                                     int resolution);

}  // namespace engine
