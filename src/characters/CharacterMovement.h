#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/CharacterController.h"

/// Walks a capsule character controller from a movement input (x sideways, y forward, in the object's own
/// frame): walking and running, gravity, jumping with "Jump", sliding down steep or "Slide"-tagged ground,
/// and optional steering in the air. Moves once per physics step; the input is read from the next step on.
class CharacterMovement : public engine::Component, public engine::ControllerHitReceiver {
  public:
    float m_WalkSpeed = 6;
    float m_RunSpeed = 11;
    /// Scales diagonal input so that it is no faster than straight input.
    bool m_LimitDiagonalSpeed = true;
    /// "Run" toggles between walking and running; otherwise the run speed holds while left shift is held.
    bool m_ToggleRun = false;
    float m_JumpSpeed = 8;
    /// Units per second squared.
    float m_Gravity = 20;
    /// Kept for scene files: a landing is noticed, but a long fall has no effect of its own.
    float m_FallingThreshold = 10;
    /// Slide down ground steeper than the controller's slope limit.
    bool m_SlideWhenOverSlopeLimit = false;
    /// Slide on anything tagged "Slide".
    bool m_SlideOnTaggedObjects = false;
    float m_SlideSpeed = 12;
    /// The input still steers while in the air.
    bool m_AirControl = false;
    /// A constant push down while grounded, so that walking down a slope keeps contact.
    float m_AntiBumpFactor = 0.75f;
    /// Grounded physics steps without "Jump" before the character can jump again.
    int m_AntiBunnyHopFactor = 1;

    /// The movement input; motors that steer every frame write it directly.
    glm::vec2 m_Input{0};

    void SetInput(glm::vec2 input) { m_Input = input; }
    float WalkSpeed() const { return m_WalkSpeed; }
    void SetWalkSpeed(float speed) { m_WalkSpeed = speed; }

    bool Grounded() const { return m_Grounded; }
    /// Units per second of the last move, gravity included.
    glm::vec3 MoveDirection() const { return m_MoveDirection; }
    float Speed() const { return m_Speed; }
    /// In the air since FallStartLevel, by the last move.
    bool Falling() const { return m_Falling; }
    float FallStartLevel() const { return m_FallStartLevel; }

    void OnControllerColliderHit(const engine::ControllerHit& hit) override;

    static void Reflect(engine::TypeBuilder<CharacterMovement>& type) {
        type.Field("m_WalkSpeed", &CharacterMovement::m_WalkSpeed)
            .Field("m_RunSpeed", &CharacterMovement::m_RunSpeed)
            .Field("m_LimitDiagonalSpeed", &CharacterMovement::m_LimitDiagonalSpeed)
            .Field("m_ToggleRun", &CharacterMovement::m_ToggleRun)
            .Field("m_JumpSpeed", &CharacterMovement::m_JumpSpeed)
            .Field("m_Gravity", &CharacterMovement::m_Gravity)
            .Field("m_FallingThreshold", &CharacterMovement::m_FallingThreshold)
            .Field("m_SlideWhenOverSlopeLimit", &CharacterMovement::m_SlideWhenOverSlopeLimit)
            .Field("m_SlideOnTaggedObjects", &CharacterMovement::m_SlideOnTaggedObjects)
            .Field("m_SlideSpeed", &CharacterMovement::m_SlideSpeed)
            .Field("m_AirControl", &CharacterMovement::m_AirControl)
            .Field("m_AntiBumpFactor", &CharacterMovement::m_AntiBumpFactor)
            .Field("m_AntiBunnyHopFactor", &CharacterMovement::m_AntiBunnyHopFactor);
    }

  protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    struct GroundHit {
        glm::vec3 normal{0};
        engine::Ref<engine::Collider> collider;
    };

    void MoveOnGround(glm::vec2 input, float diagonalFactor);
    void MoveInAir(glm::vec2 input, float diagonalFactor);
    /// The ground under the character, or under the last contact point when the short ray finds none.
    GroundHit CastGround() const;
    bool ShouldSlide(float slopeAngle) const;

    glm::vec3 m_MoveDirection{0};
    bool m_Grounded = false;
    engine::Ref<engine::CharacterController> m_Controller;
    float m_Speed = 0;
    GroundHit m_Hit;
    float m_FallStartLevel = 0;
    bool m_Falling = false;
    /// Degrees.
    float m_SlideLimit = 0;
    float m_RayDistance = 0;
    /// Where the controller last touched something.
    glm::vec3 m_ContactPoint{0};
    bool m_PlayerControl = false;
    /// The last move met something on its way down, walkable or not.
    bool m_TouchedBelow = false;
    int m_JumpTimer = 0;
};
