#pragma once

#include <glm/vec3.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

/// Keeps its object facing a target every frame, with the target's up as up, then turned by `rotation` in its
/// own frame (a yaw of 180 faces away).
class LookAt : public engine::Component {
  public:
    /// The main camera's transform when unset on creation.
    engine::Ref<engine::Transform> target;
    /// Euler degrees applied after facing the target.
    glm::vec3 rotation{0, 0, 0};

    static void Reflect(engine::TypeBuilder<LookAt>& type) {
        type.Field("target", &LookAt::target).Field("rotation", &LookAt::rotation);
    }

  protected:
    void Awake() override;
    void Update() override;
};
