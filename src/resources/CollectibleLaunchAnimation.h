#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Random.h"
#include "resources/GeneratorAnimation.h"

/// Throws the item out of its source with a force in the source's axes, spread at random, and leaves it to
/// the physics: it lies where it lands, as a collectible.
class CollectibleLaunchAnimation : public GeneratorAnimation {
  public:
    /// The launch force in the source's local axes.
    glm::vec3 force{0};
    /// Per axis, the force varies by up to this much either way.
    glm::vec3 randomizeForce{0};

    /// Resolved at once: the item is reported while it still flies.
    engine::Promise<> Animate(const GeneratorAnimationData& data) override;

    static void Reflect(engine::TypeBuilder<CollectibleLaunchAnimation>& type) {
        type.Field("force", &CollectibleLaunchAnimation::force)
            .Field("randomizeForce", &CollectibleLaunchAnimation::randomizeForce);
    }

  private:
    /// The spread draws from a generator of its own: reseeding the game's shared one from the wall clock
    /// would make every other draw of a run depend on when it ran, and headless runs would no longer repeat.
    engine::Random spread_;
};
