#include "platform/render/MeshPrimitive.h"

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"

namespace engine {

void MeshPrimitive::Awake() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr) filter = &GetSceneObject().AddComponent<MeshFilter>();
    // The filter owns the mesh it is given this way, so the mesh goes with the object instead of staying in the
    // world after its scene is unloaded.
    filter->SetSharedMesh(nullptr);
    Mesh& mesh = filter->GetMesh();
    mesh.SetName(Name() + " mesh");
    BuildMesh(mesh);
}

void MeshPrimitive::BuildMesh(Mesh& mesh) const {
    switch (shape) {
        case PrimitiveShape::Box: MeshPrimitives::Box(mesh, size, bevel); break;
        case PrimitiveShape::Sphere: MeshPrimitives::Sphere(mesh, radius, segments); break;
        case PrimitiveShape::Icosphere:
            MeshPrimitives::Icosphere(mesh, {.radius = radius,
                                             .subdivisions = subdivisions,
                                             .noise = noise,
                                             .seed = static_cast<uint32_t>(seed)});
            break;
        case PrimitiveShape::Cylinder: MeshPrimitives::Cylinder(mesh, radius, height, segments); break;
        case PrimitiveShape::Capsule: MeshPrimitives::Capsule(mesh, radius, height, segments); break;
        case PrimitiveShape::Plane: MeshPrimitives::Plane(mesh, {size.x, size.z}); break;
    }
}

}  // namespace engine
