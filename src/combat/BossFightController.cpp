/*
 * Takes the boss fight through two one-way steps, each guarded by its own flag. StartFight
 * announces the fight and shows the camera and button; Attack then raises the manager's event,
 * which comes back through the callback registered in Start and puts the boss into its attack
 * state. The manager's flags and events are shared with other code, so each flag is set before its
 * event is raised.
 */
#include "combat/BossFightController.h"

#include "combat/BossHurtController.h"
#include "combat/EnemyBaseState.h"
#include "core/GameManager.h"
#include "core/ObjectExtensions.h"
#include "core/PlayerController.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

void BossFightController::Start() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        engine::Log::Error("boss fight '{}' finds no game manager", Name());
        return;
    }
    // The manager's list is never emptied, so the callback asks whether this component is still there.
    manager->OnFightHasStarted += [self = engine::Ref<BossFightController>(this)] {
        if (BossFightController* fight = self.Get()) fight->Fight();
    };
}

void BossFightController::StartFight() {
    GameManager* manager = GameManager::Instance();
    // A refused call leaves `started` false, so a later call can still begin the fight. A missing
    // player does not block it; only the centring is skipped.
    if (started || manager == nullptr) return;
    PlayerController* player = manager->player.Get();
    if (player != nullptr && !player->IsAlive()) return;
    started = true;
    manager->isfighting = true;
    manager->OnFightStart.Invoke();
    if (player != nullptr) {
        engine::Transform& transform = player->GetTransform();
        glm::vec3 position = transform.Position();
        // Only the sideways coordinate is reset; height and distance along the road stay.
        position.x = 0;
        transform.SetPosition(position);
    }
    if (engine::Transform* camera = BossCam.Get()) ObjectExtensions::ToggleActive(*camera, true);
    if (engine::Transform* button = attackButton.Get()) ObjectExtensions::ToggleActive(*button, true);
}

void BossFightController::Attack() {
    GameManager* manager = GameManager::Instance();
    if (!started || manager == nullptr || manager->fightStarted) return;
    const PlayerController* player = manager->player.Get();
    if (player != nullptr && !player->IsAlive()) return;
    // Set before the raise, so a listener that calls Attack again is turned away by the check
    // above.
    manager->fightStarted = true;
    if (engine::Transform* button = attackButton.Get()) ObjectExtensions::ToggleActive(*button, false);
    manager->OnFightHasStarted.Invoke();
}

void BossFightController::Fight() {
    RunnerBuilder::EnemyController* fighter = FindBoss();
    if (fighter == nullptr) {
        engine::Log::Error("boss fight '{}' has no boss to send", Name());
        return;
    }
    fighter->ChangeState<RunnerBuilder::EnemyAttackState>();
}

RunnerBuilder::EnemyController* BossFightController::FindBoss() {
    // The search runs only while no boss is known, and its result is kept for later calls. It can
    // still come back null, which Fight reports.
    if (!boss) {
        if (const auto* hurt = GetWorld().FindObjectOfType<BossHurtController>()) boss = hurt->Boss();
    }
    return boss.Get();
}
