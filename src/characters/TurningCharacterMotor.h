#pragma once

#include "characters/CharacterMotor.h"
#include "platform/anim/Animator.h"

/// A motor that walks the character somehow and turns its model: toward the look direction, or where it walks
/// without one. Every frame it copies the character's settings, turns the model, moves and writes the
/// animator's "Speed"; concrete motors say how they move and what their velocity is.
class TurningCharacterMotor : public CharacterMotor {
  public:
    bool LookAt(glm::vec3 direction) override;

    static void Reflect(engine::TypeBuilder<TurningCharacterMotor>& type) { type.Base<CharacterMotor>(); }

  protected:
    // Both take over the model (see TakeOverModel).
    void Start() override;
    void OnEnable() override;
    void Update() override;

    virtual void UpdateParameters();
    virtual void UpdateAnimator();
    virtual void UpdateMovement() = 0;
    virtual void UpdateRotation();

    bool MovingBackwards() const { return IsMovingBackwards(velocity(), lookAtDirection, reverse); }

    // Copies of the character's settings, refreshed every frame.
    float moveSpeed = 0;
    float rotationSpeed = 0;
    engine::Ref<engine::Transform> characterTransform;
    engine::Ref<engine::Animator> animator;
    /// The character may back away from where it looks.
    bool reverse = false;
    /// The direction last given to LookAt; zero means none.
    glm::vec3 lookAtDirection{0};

  private:
    /// Copies the settings and moves a turned motor object's rotation onto the model.
    void TakeOverModel();
};
