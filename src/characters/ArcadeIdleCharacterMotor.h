#pragma once

#include "characters/TurningCharacterMotor.h"
#include "characters/WalkingBody.h"

/// Walks the character with CharacterMovement from the on-screen joystick (TouchJoystick): the stick's output
/// is the walking input, the character's speed the walking speed, and the model turns toward the look
/// direction or where it walks. Requires a CharacterController and a CharacterMovement on the same object.
class ArcadeIdleCharacterMotor : public TurningCharacterMotor {
  public:
    /// The capsule controller's velocity; zero without one.
    glm::vec3 velocity() const override;
    /// Places the character and the physics scene at once, so queries this frame already see it there.
    bool MovePosition(glm::vec3 position) override;

    /// The last input heard from the joystick.
    glm::vec2 Input() const { return input; }

    static void Reflect(engine::TypeBuilder<ArcadeIdleCharacterMotor>& type) {
        type.Base<TurningCharacterMotor>();
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateMovement() override;

    WalkingBody body;
    glm::vec2 input{0};

  private:
    void OnInput(glm::vec2 value) { input = value; }
};
