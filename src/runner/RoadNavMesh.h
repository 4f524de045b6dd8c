#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// Makes the level's road walkable: on creation it builds the navigation mesh from the road's mesh (laid by
/// the RoadMesh before it on the same object), so that characters on the road can walk from their first
/// frame.
class RoadNavMesh : public engine::Component {
  public:
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;

    static void Reflect(engine::TypeBuilder<RoadNavMesh>& type) {
        type.Field("agentRadius", &RoadNavMesh::agentRadius).Field("agentHeight", &RoadNavMesh::agentHeight);
    }

  protected:
    void Awake() override;
};
