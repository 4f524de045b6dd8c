#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// Turns a wheel or a roller about its own axis as far as its object travels forward, so it rolls without
/// slipping at any speed.
class SpinWithTravel : public engine::Component {
  public:
    /// The rolling radius in world units.
    float radius = 0.5f;
    /// The axle, in the parent's axes: its right for a wheel that rolls along its forward.
    glm::vec3 axis{1, 0, 0};

    static void Reflect(engine::TypeBuilder<SpinWithTravel>& type) {
        type.Field("radius", &SpinWithTravel::radius).Field("axis", &SpinWithTravel::axis);
    }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    glm::quat restRotation_{1, 0, 0, 0};
    glm::vec3 lastPosition_{0};
    float angle_ = 0;
};
