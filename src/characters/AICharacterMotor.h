#pragma once

#include "characters/TurningCharacterMotor.h"
#include "platform/nav/NavMeshAgent.h"

/// Drives a navigation agent on the navigation mesh. The agent walks; the motor turns the character's model
/// (toward the look direction, or where it walks), sets the agent's speed from the character and writes the
/// animator's "Speed". Requires a NavMeshAgent on the same object.
class AICharacterMotor : public TurningCharacterMotor {
  public:
    /// The agent's velocity; zero without an agent.
    glm::vec3 velocity() const override;

    /// Warps a usable agent; without one the object is placed directly. Always true.
    bool MovePosition(glm::vec3 position) override;
    /// False when the agent is missing, disabled or off the mesh.
    bool SetDestination(glm::vec3 position) override;
    /// Holds a usable agent where it is. Always true.
    bool Stop() override;

    engine::NavMeshAgent* agent() const { return agent_.Get(); }

    static void Reflect(engine::TypeBuilder<AICharacterMotor>& type) { type.Base<TurningCharacterMotor>(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateMovement() override;

  private:
    /// Present, enabled and on the navigation mesh.
    bool AgentUsable() const;

    engine::Ref<engine::NavMeshAgent> agent_;
};
