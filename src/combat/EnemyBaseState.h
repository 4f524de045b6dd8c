#pragma once

#include "characters/AICharacterBaseState.h"
#include "core/PlayerController.h"

namespace RunnerBuilder {

class EnemyController;

/// A state of an enemy: it knows its enemy and the game's player.
class EnemyBaseState : public AICharacterBaseState {
  public:
    static void Reflect(engine::TypeBuilder<EnemyBaseState>& type) { type.Base<AICharacterBaseState>(); }

  protected:
    /// Finds the enemy and the player in place of the base state's character.
    void Awake() override;
    /// The animator of the enemy's animation component, or null.
    engine::Animator* EnemyAnimator() const;

    engine::Ref<EnemyController> character;
    /// The game manager's player; none without a game manager.
    engine::Ref<PlayerController> player;
};

/// Stands still, looking nowhere in particular.
class EnemyIdleState : public EnemyBaseState {
  public:
    void EnterState() override;
    void ExitState() override;

    static void Reflect(engine::TypeBuilder<EnemyIdleState>& type) { type.Base<EnemyBaseState>(); }
};

/// Walks at the player and faces it; stands while its attack plays or once the player is dead.
class EnemyAttackState : public EnemyBaseState {
  public:
    void UpdateState() override;

    static void Reflect(engine::TypeBuilder<EnemyAttackState>& type) { type.Base<EnemyBaseState>(); }
};

/// Falls: the ragdoll takes the model's place and is thrown up and toward the player. The boss's death wins
/// the game.
class EnemyDeadState : public EnemyBaseState {
  public:
    void EnterState() override;

    static void Reflect(engine::TypeBuilder<EnemyDeadState>& type) { type.Base<EnemyBaseState>(); }

  private:
    void ThrowRagdoll(engine::Transform& ragdoll);
};

}  // namespace RunnerBuilder
