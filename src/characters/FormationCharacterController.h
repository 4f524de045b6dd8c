#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class FormationController;

/// A member of a formation: where its slot is and which way the slot faces.
class FormationCharacterController : public engine::Component {
  public:
    /// What is moved, and what is turned, when the member is placed at once.
    engine::Ref<engine::Transform> positionTransform;
    engine::Ref<engine::Transform> rotationTransform;

    glm::vec3 targetPosition{0};
    glm::vec3 targetDirection{0, 0, 1};
    /// The formation it belongs to, or none.
    engine::Ref<FormationController> formation;

    static void Reflect(engine::TypeBuilder<FormationCharacterController>& type) {
        type.Field("positionTransform", &FormationCharacterController::positionTransform)
            .Field("rotationTransform", &FormationCharacterController::rotationTransform);
    }
};
