#pragma once

#include "combat/DamageableCharacter.h"
#include "combat/RagdollController.h"
#include "economy/currency/CurrencyAmount.h"
#include "economy/currency/CurrencyAmountEventArgs.h"
#include "interaction/TimerInteractionController.h"

/// A dummy the player knocks down by standing next to it: every time-out takes one hit point off
/// `damageable`, and while it is dead its model hangs loose as a ragdoll, also after a restart that loaded it
/// dead. The hit that knocks it down pays `reward`; `rewardSign`, which tells what it pays, shows while it
/// stands.
class TrainingDummy : public TimerInteractionController {
  public:
    engine::Ref<DamageableCharacter> damageable;
    engine::Ref<RagdollController> ragdoll;
    IdleFramework::CurrencyAmount reward;
    engine::Ref<engine::Transform> rewardSign;

    /// Raised after the reward was credited, with the reward; sender = the dummy.
    engine::GuardedEvent<CurrencyAmountEventArgs> OnReward;

    static void Reflect(engine::TypeBuilder<TrainingDummy>& type) {
        type.Base<TimerInteractionController>()
            .Field("damageable", &TrainingDummy::damageable)
            .Field("ragdoll", &TrainingDummy::ragdoll)
            .Field("reward", &TrainingDummy::reward)
            .Field("rewardSign", &TrainingDummy::rewardSign);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTimeout() override;

  private:
    void FollowHealth();
    void Reward();

    engine::Ref<DamageableCharacter> watched_;
    engine::GuardedEvent<engine::EventArgs>::Subscription subscription_ = 0;
};
