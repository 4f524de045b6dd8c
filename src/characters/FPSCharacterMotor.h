#pragma once

#include "characters/CharacterMotor.h"
#include "characters/WalkingBody.h"
#include "platform/anim/Animator.h"

/// Walks the character with CharacterMovement from the keyboard axes "Horizontal" and "Vertical" and looks
/// around with the mouse: "Mouse X" turns the character's object, "Mouse Y" pitches the first-person `camera`
/// (a child of it) within ±`clampAngle`. The camera is active only while this motor drives. Requires a
/// CharacterController and a CharacterMovement on the same object.
class FPSCharacterMotor : public CharacterMotor {
  public:
    /// The first-person camera, a child of the character.
    engine::Ref<engine::Transform> camera;
    /// Degrees per second per unit of mouse axis.
    float mouseSensitivity = 100;
    /// The camera's pitch limit, in degrees.
    float clampAngle = 80;

    /// The capsule controller's velocity; zero without one.
    glm::vec3 velocity() const override;
    bool MovePosition(glm::vec3 position) override;

    /// Degrees: the character's yaw and the camera's pitch.
    float Yaw() const { return rotY; }
    float Pitch() const { return rotX; }

    static void Reflect(engine::TypeBuilder<FPSCharacterMotor>& type) {
        type.Base<CharacterMotor>()
            .Field("camera", &FPSCharacterMotor::camera)
            .Field("mouseSensitivity", &FPSCharacterMotor::mouseSensitivity)
            .Field("clampAngle", &FPSCharacterMotor::clampAngle);
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void UpdateParameters();
    virtual void UpdateAnimator();
    virtual void UpdateMovement();
    virtual void UpdateRotation();

    WalkingBody body;
    // Copies of the character's settings, refreshed every frame.
    float moveSpeed = 0;
    engine::Ref<engine::Animator> animator;
    float rotY = 0;
    float rotX = 0;

  private:
    /// Starts looking the way the object faces.
    void TakeAnglesFromObject();
};
