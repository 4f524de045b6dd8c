#include "runner/RoadNavMesh.h"

#include "platform/log/Log.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/render/MeshFilter.h"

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
    const engine::NavMeshBuildSource source{mesh->Vertices(), mesh->Triangles(),
                                            GetTransform().LocalToWorldMatrix()};
    auto data = engine::NavMeshBuilder::Build(settings, std::span(&source, 1));
    if (data != nullptr) engine::NavigationSystem::Of(GetWorld()).SetNavMesh(std::move(data));
}
