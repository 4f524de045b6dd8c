#pragma once

#include "combat/EnemyController.h"
#include "combat/WeaponControlller.h"
#include "interaction/InteractionController.h"
#include "platform/data/ObjectTemplate.h"

/// The boss's hurt trigger: every weapon or projectile that reaches it takes the weapon's power from the
/// boss, with a hit effect at the boss's aim point. A projectile is spent when its interaction ends; a
/// mounted weapon stays.
class BossHurtController : public InteractionController {
  public:
    RunnerBuilder::EnemyController* Boss() const { return boss.Get(); }

    static void Reflect(engine::TypeBuilder<BossHurtController>& type) {
        type.Base<InteractionController>()
            .Field("boss", &BossHurtController::boss)
            .Field("hitFX", &BossHurtController::hitFX);
    }

  protected:
    InteractionController* GetInstance() override;
    void OnInteractionBegin() override;
    void OnInteractionEnd() override;

  private:
    void PlayHitFx(engine::Transform& aim);

    engine::Ref<RunnerBuilder::EnemyController> boss;
    engine::Ref<engine::ObjectTemplate> hitFX;
    /// The weapon of the current actor, found when the interaction begins.
    engine::Ref<WeaponControlller> weapon;
};
