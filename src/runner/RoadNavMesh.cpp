#include "runner/RoadNavMesh.h"

#include "platform/log/Log.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitive.h"

void RoadNavMesh::Awake() {
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
    if (mesh == nullptr || mesh->Vertices().empty()) {
        engine::Log::Error("road '{}' has no mesh to walk on", Name());
        return;
    }
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.cellSize = agentRadius / 3;
    // A long winding road spans a wide box: built in tiles, only those the road crosses are voxelised, one at a
    // time, instead of one heightfield over the whole box (over 200 MB for the longest road).
    settings.tileSize = 256;
    std::vector<engine::NavMeshBuildSource> sources{
        {mesh->Vertices(), mesh->Triangles(), GetTransform().LocalToWorldMatrix()}};
    // The shapes' meshes are only the build's input: the navigation mesh keeps none of them.
    std::vector<engine::Mesh*> surfaces;
    for (const engine::Ref<engine::MeshPrimitive>& shape : walkable) {
        const engine::MeshPrimitive* primitive = shape.Get();
        if (primitive == nullptr) continue;
        engine::Mesh& surface = GetWorld().CreateAsset<engine::Mesh>(primitive->Name() + " walkable mesh");
        primitive->BuildMesh(surface);
        surfaces.push_back(&surface);
        sources.push_back(
            {surface.Vertices(), surface.Triangles(), primitive->GetTransform().LocalToWorldMatrix()});
    }
    auto data = engine::NavMeshBuilder::Build(settings, sources);
    if (data != nullptr) engine::NavigationSystem::Of(GetWorld()).SetNavMesh(std::move(data));
    for (engine::Mesh* surface : surfaces) GetWorld().Destroy(*surface);
}
