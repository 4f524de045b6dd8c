#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/path/SplinePath.h"
#include "runner/RoadMesh.h"
#include "runner/RunnerRoadData.h"

namespace RunnerBuilder {

/// Stands in a built level and names what it was built from and into. The road is laid out by the road
/// builder tool (tools/road-builder) into the level's template, so nothing is built while the game runs.
class RunnnerRoadBuilder : public engine::Component {
  public:
    /// Destroys everything the builder laid out.
    void EraseRoad();

    static void Reflect(engine::TypeBuilder<RunnnerRoadBuilder>& type);

  private:
    engine::Ref<RunnerRoadData> roadData;
    engine::Ref<engine::SplinePath> splineComputer;
    /// Holds the built segments.
    engine::Ref<engine::Transform> container;
    engine::Ref<RoadMesh> splineMesh;
    float spacing = 1;
};

}  // namespace RunnerBuilder
