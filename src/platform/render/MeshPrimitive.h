#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

namespace engine {

class Mesh;

enum class PrimitiveShape { Box, Sphere, Icosphere, Cylinder, Capsule, Plane };

template <>
struct EnumReflection<PrimitiveShape> {
    static constexpr std::array members{
        EnumMember<PrimitiveShape>{PrimitiveShape::Box, "Box"},
        EnumMember<PrimitiveShape>{PrimitiveShape::Sphere, "Sphere"},
        EnumMember<PrimitiveShape>{PrimitiveShape::Icosphere, "Icosphere"},
        EnumMember<PrimitiveShape>{PrimitiveShape::Cylinder, "Cylinder"},
        EnumMember<PrimitiveShape>{PrimitiveShape::Capsule, "Capsule"},
        EnumMember<PrimitiveShape>{PrimitiveShape::Plane, "Plane"}};
};

/// Gives its object's mesh filter a procedural mesh on creation, so scenes can author simple shapes.
class MeshPrimitive : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    /// Box and plane size (a plane uses x and z).
    glm::vec3 size{1};
    /// Box only: how far its edges are cut off.
    float bevel = 0;
    float radius = 0.5f;
    float height = 2;
    int segments = 24;
    /// Icosphere only: subdivisions and the seeded bumpiness that makes stones.
    int subdivisions = 1;
    float noise = 0;
    int seed = 0;

    static void Reflect(TypeBuilder<MeshPrimitive>& type) {
        type.Field("shape", &MeshPrimitive::shape)
            .Field("size", &MeshPrimitive::size)
            .Field("bevel", &MeshPrimitive::bevel)
            .Field("radius", &MeshPrimitive::radius)
            .Field("height", &MeshPrimitive::height)
            .Field("segments", &MeshPrimitive::segments)
            .Field("subdivisions", &MeshPrimitive::subdivisions)
            .Field("noise", &MeshPrimitive::noise)
            .Field("seed", &MeshPrimitive::seed);
    }

    /// Fills `mesh` with this shape, as Awake does for the object's own mesh.
    void BuildMesh(Mesh& mesh) const;

protected:
    void Awake() override;
};

}  // namespace engine
