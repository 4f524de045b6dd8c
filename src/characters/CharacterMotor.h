#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class AICharacterController;

namespace engine {
class Animator;
}

/// Turns a character's movement requests into motion. A character carries one or more motors and keeps
/// exactly one enabled; the base answers every request with false and reports no velocity, so a concrete
/// motor overrides what it can do.
class CharacterMotor : public engine::Component {
  public:
    virtual float currentSpeed() const { return glm::length(velocity()); }
    /// Zero unless a concrete motor reports its own.
    virtual glm::vec3 velocity() const { return glm::vec3(0); }

    virtual bool MovePosition(glm::vec3 position);
    virtual bool SetDestination(glm::vec3 position);
    virtual bool Stop();
    /// A zero direction means no direction at all: the motor turns the model toward where it walks.
    virtual bool LookAt(glm::vec3 direction);

    static void Reflect(engine::TypeBuilder<CharacterMotor>& /*type*/) {}

  protected:
    /// Finds the character.
    void Awake() override;

    /// A look direction whose horizontal part is too short to turn toward counts as none.
    static bool HasHorizontalDirection(glm::vec3 direction);
    /// True when the model should back away: it looks somewhere and walks the other way.
    static bool IsMovingBackwards(glm::vec3 velocity, glm::vec3 lookAtDirection, bool reverse);
    /// Blends `model` toward looking along `lookAtDirection` (or, without one, along the horizontal velocity)
    /// by the per-frame weight `rotationSpeed`, clamped to [0, 1]; the blend takes the short way round.
    static void TurnModel(engine::Transform& model, glm::vec3 lookAtDirection, glm::vec3 velocity,
                          float rotationSpeed);
    /// Writes "Speed": 1 while walking (-1 backing away), 0 while standing.
    static void WriteSpeedParameter(engine::Animator& animator, glm::vec3 velocity, bool backwards);
    /// Moves a turned motor object's rotation onto the model, so that from now on the motor only turns the
    /// model.
    void HandOverModelRotation(engine::Transform* model);

    engine::Ref<AICharacterController> character;
};
