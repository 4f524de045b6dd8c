#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "resources/ResourceStackController.h"

/// Stacks the items in a column that bends towards `poleEnd`: when the pole end's parent moves or turns
/// against the container, the column's sideways offset grows with the square of the height up to the tip.
class ResourceAntennaStackController : public ResourceStackController {
  public:
    engine::Transform* GetNextPositionTransform() override { return poleEnd.Get(); }

    void SetPoleEnd(engine::Transform* end) { poleEnd = end; }

    static void Reflect(engine::TypeBuilder<ResourceAntennaStackController>& type) {
        type.Base<ResourceStackController>().Field("poleEnd", &ResourceAntennaStackController::poleEnd);
    }

  protected:
    void UpdateStack() override;

  private:
    /// The tip of the column; placed at the column's height within its own parent.
    engine::Ref<engine::Transform> poleEnd;
};
