#pragma once

#include "combat/DamageableCharacter.h"
#include "combat/RagdollController.h"
#include "interaction/TimerInteractionController.h"

/// A dummy the player knocks down by standing next to it: every time-out takes one hit point off
/// `damageable`, and while it is dead its model hangs loose as a ragdoll, also after a restart that loaded it
/// dead.
class TrainingDummy : public TimerInteractionController {
  public:
    engine::Ref<DamageableCharacter> damageable;
    engine::Ref<RagdollController> ragdoll;

    static void Reflect(engine::TypeBuilder<TrainingDummy>& type) {
        type.Base<TimerInteractionController>()
            .Field("damageable", &TrainingDummy::damageable)
            .Field("ragdoll", &TrainingDummy::ragdoll);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTimeout() override;

  private:
    void FollowHealth();

    engine::Ref<DamageableCharacter> watched_;
    engine::GuardedEvent<engine::EventArgs>::Subscription subscription_ = 0;
};
