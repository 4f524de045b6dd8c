#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/path/SplinePath.h"

namespace RunnerBuilder {

class GateController;

/// One stretch of a level's road, laid out by the road builder: its extent, where it sits on the path, and
/// the gates of its row, of which only one can be taken.
class SegmentController : public engine::Component {
  public:
    glm::vec3 Size() const { return size; }
    const engine::PathNode& Node() const { return node; }
    const std::vector<engine::Ref<GateController>>& Gates() const { return gates; }
    const std::vector<engine::Ref<engine::Transform>>& ObjectPositions() const { return objectPositions; }
    float Offset() const { return offset; }

    /// Turns off every gate of the row, so that the others do nothing once one was passed.
    void DisableGates();

    static void Reflect(engine::TypeBuilder<SegmentController>& type);

  protected:
    /// Collects the active gates on this object and below it, in hierarchy order.
    void Awake() override;

  private:
    glm::vec3 size{1, 1, 1};
    engine::PathNode node;
    std::vector<engine::Ref<GateController>> gates;
    /// Places for objects on the segment.
    std::vector<engine::Ref<engine::Transform>> objectPositions;
    /// Sideways shift of the segment from the path.
    float offset = 0;
};

/// A segment that carries stones.
class StoneSegmentController : public SegmentController {
  public:
    static void Reflect(engine::TypeBuilder<StoneSegmentController>& type) { type.Base<SegmentController>(); }
};

}  // namespace RunnerBuilder
