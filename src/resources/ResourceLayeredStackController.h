#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Random.h"
#include "resources/ResourceStackController.h"

/// Lays the items out in layers of a centred grid, `maxRows` along the container's x and `maxCols` rows along
/// its z, each item turned about the vertical by an angle that stays the same from pass to pass.
class ResourceLayeredStackController : public ResourceStackController {
  public:
    int maxRows = 1;
    int maxCols = 1;
    /// Between neighbours on x, between layers on y, between rows on z.
    glm::vec3 spacing{1, 1, 1};

    static void Reflect(engine::TypeBuilder<ResourceLayeredStackController>& type) {
        type.Base<ResourceStackController>()
            .Field("maxRows", &ResourceLayeredStackController::maxRows)
            .Field("maxCols", &ResourceLayeredStackController::maxCols)
            .Field("spacing", &ResourceLayeredStackController::spacing);
    }

  protected:
    void UpdateStack() override;

  private:
    static constexpr uint64_t kYawSeed = 123;

    /// The stack's own generator, re-seeded every pass so item i always gets the same yaw. Re-seeding the
    /// world's shared generator instead would replay the same numbers to every flight that draws after a
    /// layout.
    engine::Random yawRandom{kYawSeed};
};
