#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class IAICharacter;

namespace engine {
class CharacterController;
}

/// Carries a character along with the platform it stands on: every frame the point where the character stood
/// is followed as the platform moves, and the character's motor is asked to move onto it. It runs before the
/// components of the default order, so the character's own steps see where the platform put it.
class CharacterMoveWithPlatform : public engine::Component {
  public:
    int ExecutionOrder() const override { return -10; }

    engine::Transform* ActivePlatform() const { return activePlatform.Get(); }
    /// The carried point starts where the character stands now, so the first frame on a new platform moves
    /// nothing.
    void SetActivePlatform(engine::Transform* platform);

    static void Reflect(engine::TypeBuilder<CharacterMoveWithPlatform>& type) {
        type.Field("activePlatform", &CharacterMoveWithPlatform::activePlatform);
    }

  protected:
    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> activePlatform;
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<IAICharacter> character;
    /// The platform's displacement of the remembered point during the last frame.
    glm::vec3 moveDirection{0};
    /// The character's world position at the end of the last frame, and the same point in the platform's
    /// space.
    glm::vec3 activeGlobalPlatformPoint{0};
    glm::vec3 activeLocalPlatformPoint{0};

  private:
    void RememberPoint();
};
