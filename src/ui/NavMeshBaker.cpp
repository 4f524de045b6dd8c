#include "ui/NavMeshBaker.h"

#include "platform/log/Log.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

engine::NavMeshBuildSettings NavMeshBaker::BuildSettings(glm::vec3 center) {
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    settings.agentHeight = 2;
    settings.agentMaxSlope = 30;
    settings.agentClimb = 0.4f;
    settings.minRegionArea = 0;
    // The voxel size stays the builder's default, a third of the agent radius. The 1000-unit box is far more
    // than one tile can hold, so it is cut into tiles of 256 voxels (about 43 units); tiles the objects do
    // not reach cost nothing.
    settings.tileSize = 256;
    settings.boundsCenter = center;
    settings.boundsSize = {1000, 1000, 1000};
    return settings;
}

void NavMeshBaker::Start() {
    const std::vector<engine::NavMeshBuildSource> sources = CollectSources();
    auto data = engine::NavMeshBuilder::Build(BuildSettings(GetTransform().Position()), sources);
    if (data == nullptr) {
        engine::Log::Error("{}: the navigation mesh could not be built", GetSceneObject().Name());
        return;
    }
    engine::NavigationSystem::Of(GetWorld()).SetNavMesh(std::move(data));
}

std::vector<engine::NavMeshBuildSource> NavMeshBaker::CollectSources() const {
    std::vector<engine::NavMeshBuildSource> sources;
    for (size_t i = 0; i < objectsToBake.size(); ++i) {
        const engine::SceneObject* object = objectsToBake[i].Get();
        const auto* filter = object != nullptr ? object->GetComponent<engine::MeshFilter>() : nullptr;
        const engine::Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
        if (mesh == nullptr) {
            engine::Log::Error("{}: object {} to bake ({}) has no mesh; it is left out",
                               GetSceneObject().Name(), i, object != nullptr ? object->Name() : "missing");
            continue;
        }
        const glm::mat4& localToWorld = object->GetTransform().LocalToWorldMatrix();
        for (size_t subMesh = 0; subMesh < mesh->SubMeshCount(); ++subMesh)
            sources.push_back({mesh->Vertices(), mesh->Triangles(subMesh), localToWorld});
    }
    return sources;
}
