#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace engine {

struct IcosphereOptions {
    float radius = 0.5f;
    /// Each step splits every triangle in four: 0 is the 20-face icosahedron, 1 has 80, 2 has 320.
    int subdivisions = 1;
    /// Moves each corner in or out by up to this fraction of the radius, for rocks and stones.
    float noise = 0;
    /// Seeds the noise, so one seed always makes the same stone.
    uint32_t seed = 0;
    /// Gives every face its own corners and face normal: the faceted low-poly look.
    bool flat = true;
};

/// Builders that replace a mesh's contents with a procedural shape centred on the origin (y up), one sub-mesh,
/// normals, uvs and bounds set.
namespace MeshPrimitives {

/// With `bevel` > 0 every edge is cut off that far from it (up to nearly half the smallest side).
void Box(Mesh& mesh, glm::vec3 size = {1, 1, 1}, float bevel = 0);
/// A UV sphere: `segments` around the y axis, `rings` from pole to pole.
void Sphere(Mesh& mesh, float radius = 0.5f, int segments = 24, int rings = 16);
void Icosphere(Mesh& mesh, const IcosphereOptions& options = {});
/// Along y, capped at both ends.
void Cylinder(Mesh& mesh, float radius = 0.5f, float height = 2, int segments = 24);
/// Along y; `height` includes both half-spheres. `rings` per half-sphere.
void Capsule(Mesh& mesh, float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);
/// In the xz plane facing +y, split into `segments` × `segments` quads.
void Plane(Mesh& mesh, glm::vec2 size = {10, 10}, int segments = 1);

/// Geometry from parallel arrays, such as a road ribbon laid along a path; the indices are used as given.
/// False (logged, mesh unchanged) when the arrays disagree in length or an index is out of range.
bool Ribbon(Mesh& mesh, std::span<const glm::vec3> positions, std::span<const glm::vec3> normals,
            std::span<const glm::vec2> uvs, std::span<const uint32_t> indices);

/// Any struct with `positions`, `normals`, `uvs` and `indices` arrays (the path's ribbon output among them).
template <class RibbonLike>
bool FromRibbon(Mesh& mesh, const RibbonLike& ribbon) {
    const std::vector<uint32_t> indices(ribbon.indices.begin(), ribbon.indices.end());
    return Ribbon(mesh, ribbon.positions, ribbon.normals, ribbon.uvs, indices);
}

}  // namespace MeshPrimitives

}  // namespace engine
