#pragma once

#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/render/MeshPrimitive.h"

/// Makes the level's road walkable: on creation it builds the navigation mesh from the road's mesh (laid by
/// the RoadMesh before it on the same object) and from the shapes listed in `walkable` (such as the platform
/// past the road's end), so that characters on them can walk from their first frame.
class RoadNavMesh : public engine::Component {
  public:
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;
    /// More surfaces to walk on, built from their shapes since their own meshes may not be made yet.
    std::vector<engine::Ref<engine::MeshPrimitive>> walkable;

    static void Reflect(engine::TypeBuilder<RoadNavMesh>& type) {
        type.Field("agentRadius", &RoadNavMesh::agentRadius)
            .Field("agentHeight", &RoadNavMesh::agentHeight)
            .Field("walkable", &RoadNavMesh::walkable);
    }

  protected:
    void Awake() override;
};
