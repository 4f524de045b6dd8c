#pragma once

#include "characters/CharacterAnimationController.h"
#include "core/PlayerController.h"
#include "interaction/TimerInteractionController.h"
#include "platform/object/GuardedEvent.h"

namespace RunnerBuilder {

class EnemyController;

/// The meeting of the player with an enemy, started when the player's actor reaches the enemy's trigger. An
/// ordinary enemy is settled at once: a stronger or equal player takes the enemy's whole power, a weaker one
/// loses half of it and, if it survives, the enemy is spent anyway. The boss is settled by its attack: when
/// the attack animation is done while both are alive, the player's power is wiped out.
class EnemyPowerExchangeController : public TimerInteractionController {
  public:
    static void Reflect(engine::TypeBuilder<EnemyPowerExchangeController>& type) {
        type.Base<TimerInteractionController>();
    }

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnInteractionBegin() override;

  private:
    void ExchangePower();
    void Animation_OnAttackDone(engine::Object* sender, const engine::EventArgs& arguments);
    /// Both are alive: the enemy by its own rule, the player by a power above 0.
    bool BothAlive() const;
    /// The vehicle's hit effect, when the player is one.
    void HitPlayer();

    engine::Ref<EnemyController> enemy;
    engine::Ref<PlayerController> player;
    engine::Ref<CharacterAnimationController> attackSource;
    engine::GuardedEvent<engine::EventArgs>::Subscription attackDone = 0;
};

}  // namespace RunnerBuilder
