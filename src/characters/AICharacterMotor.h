#pragma once

#include "characters/CharacterMotor.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"

/// Drives a navigation agent on the navigation mesh. The agent walks; the motor turns the character's model
/// (toward the look direction, or where it walks), sets the agent's speed from the character and writes the
/// animator's "Speed". Requires a NavMeshAgent on the same object.
class AICharacterMotor : public CharacterMotor {
  public:
    /// The agent's velocity; zero without an agent.
    glm::vec3 velocity() const override;

    /// Warps a usable agent; without one the object is placed directly. Always true.
    bool MovePosition(glm::vec3 position) override;
    /// False when the agent is missing, disabled or off the mesh.
    bool SetDestination(glm::vec3 position) override;
    /// Holds a usable agent where it is. Always true.
    bool Stop() override;
    bool LookAt(glm::vec3 direction) override;

    engine::NavMeshAgent* agent() const { return agent_.Get(); }

    static void Reflect(engine::TypeBuilder<AICharacterMotor>& type) { type.Base<CharacterMotor>(); }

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

    // Copies of the character's settings, refreshed every frame.
    float moveSpeed = 0;
    float rotationSpeed = 0;
    engine::Ref<engine::Transform> characterTransform;
    engine::Ref<engine::Animator> animator;
    bool reverse = false;
    /// The direction last given to LookAt; zero means none.
    glm::vec3 lookAtDirection{0};

  private:
    /// Present, enabled and on the navigation mesh.
    bool AgentUsable() const;
    bool MovingBackwards() const { return IsMovingBackwards(velocity(), lookAtDirection, reverse); }

    engine::Ref<engine::NavMeshAgent> agent_;
};
