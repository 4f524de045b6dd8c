#pragma once

#include "combat/EnemyController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// The fight at the road's end. The scene binds StartFight to the vehicle reaching the end of its path: the
/// vehicle stands centred before the boss and the shop opens. The attack button then raises the game
/// manager's OnFightHasStarted, on which the boss goes for the player.
class BossFightController : public engine::Component {
  public:
    /// Acts once; later calls, and calls once the player is dead, change nothing.
    void StartFight();
    /// The attack button: sets the game manager's fightStarted and raises its OnFightHasStarted. Acts once,
    /// and only between StartFight and the player's death.
    void Attack();

    static void Reflect(engine::TypeBuilder<BossFightController>& type) {
        type.Field("boss", &BossFightController::boss)
            .Field("BossCam", &BossFightController::BossCam)
            .Field("attackButton", &BossFightController::attackButton)
            .Method("StartFight", &BossFightController::StartFight)
            .Method("Attack", &BossFightController::Attack);
    }

  protected:
    void Start() override;

  private:
    void Fight();
    /// The authored boss, or the one the level placed: the level's template cannot reference the scene.
    RunnerBuilder::EnemyController* FindBoss();

    engine::Ref<RunnerBuilder::EnemyController> boss;
    engine::Ref<engine::Transform> BossCam;
    /// Shown from the start of the fight until it is pressed; optional.
    engine::Ref<engine::Transform> attackButton;
    bool started = false;
};
