/*
 * Builds a ribbon from the path on the same object and fills the mesh filter's mesh with it on
 * Awake. Without a path it stops before touching the filter; a missing filter is added.
 */
#include "runner/RoadMesh.h"

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/path/RoadRibbon.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"

void RoadMesh::Awake() {
    const engine::SplinePath* path = GetComponent<engine::SplinePath>();
    if (path == nullptr) {
        engine::Log::Error("road '{}' has no path to lay its mesh along", Name());
        return;
    }
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) filter = &GetSceneObject().AddComponent<engine::MeshFilter>();
    // Owned by the filter, so the mesh goes with the road when its scene is unloaded.
    filter->SetSharedMesh(nullptr);
    engine::Mesh& mesh = filter->GetMesh();
    mesh.SetName(Name() + " road");
    // A failure is only logged; the mesh named above stays on the filter.
    if (!engine::MeshPrimitives::FromRibbon(mesh, engine::BuildRoadRibbon(*path, width, segmentsPerUnit, uvTiling))) {
        engine::Log::Error("road '{}': the path gave no ribbon", Name());
    }
}
