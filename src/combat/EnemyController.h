#pragma once

#include "characters/AICharacterController.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/object/CallbackList.h"

namespace RunnerBuilder {

/// An enemy on the road, or with `isBoss` the boss at its end. An ordinary enemy idles until the player's
/// actor comes within `detectionDistance`, then walks at it; once its power is 0 it dies and its ragdoll is
/// thrown toward the player. The boss keeps the state its fight gives it until it dies, which wins the game.
/// Every enemy cheers when the game is lost.
class EnemyController : public AICharacterController {
  public:
    /// Raised after every change of power.
    engine::CallbackList OnPowerUpdate;
    /// Set from the start of an attack until its animation is done; the enemy stands still meanwhile.
    bool isAttacking = false;
    /// How near the player's actor must come for an ordinary enemy to attack.
    float detectionDistance = 5;

    bool IsAlive() const override { return AICharacterController::IsAlive() && power > 0; }
    float Power() const { return power; }
    bool IsBoss() const { return isBoss; }
    engine::Transform* Ragdoll() const { return ragdoll.Get(); }
    engine::Transform* TargetAim() const { return targetAim.Get(); }
    /// The animator of the animation component, or null.
    engine::Animator* Animator() const;

    /// Adds `value` to the power, kept within [0, largest float]; a loss shows the hit effect on an ordinary
    /// enemy.
    virtual void AddPower(float value);
    /// Multiplies the power, kept within [0, largest float]; a factor below 1 shows the hit effect on an
    /// ordinary enemy.
    virtual void MuiltiplyPower(float value);

    static void Reflect(engine::TypeBuilder<EnemyController>& type);

  protected:
    void Awake() override;
    void Start() override;
    void NextState() override;

  private:
    void SetPower(float value);
    /// Shows `hitFx` at the aim point for a few seconds.
    void PlayHitFx();
    void SubscribeToGameLost();
    void Cheer();

    float power = 5;
    /// Where projectiles aim and hit effects appear.
    engine::Ref<engine::Transform> targetAim;
    engine::Ref<engine::ObjectTemplate> hitFx;
    /// Shown in place of the model on death; its rigid body takes the throw.
    engine::Ref<engine::Transform> ragdoll;
    bool isBoss = false;
    /// The player's interaction actor, which the detection distance is measured to.
    engine::Ref<engine::Transform> playerActor;
};

}  // namespace RunnerBuilder
