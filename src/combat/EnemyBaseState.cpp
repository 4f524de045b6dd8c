/*
 * Drives what an enemy does while it idles, attacks or dies. Awake looks up the enemy and the
 * player once, and the states then steer the enemy through its movement calls and its animator's
 * triggers. The enemy's own NextState picks the state; the attack state also reads isAttacking,
 * which the power exchange sets and clears.
 */
#include "combat/EnemyBaseState.h"

#include "combat/EnemyController.h"
#include "core/GameManager.h"
#include "core/ObjectExtensions.h"
#include "platform/physics/Rigidbody.h"

namespace RunnerBuilder {

namespace {

/// The throw grows with the distance to the player along the ground and always lifts by the same amount.
constexpr float kThrowPerUnit = 100;
constexpr float kThrowLift = 200;

}  // namespace

void EnemyBaseState::Awake() {
    character = GetComponent<EnemyController>();
    GameManager* manager = GameManager::Instance();
    player = manager != nullptr ? manager->player.Get() : nullptr;
}

// Looked up afresh on each call; null when the enemy, its animation component or the animator is
// missing, so callers test the result.
engine::Animator* EnemyBaseState::EnemyAnimator() const {
    const EnemyController* enemy = character.Get();
    return enemy != nullptr ? enemy->Animator() : nullptr;
}

void EnemyIdleState::EnterState() {
    if (engine::Animator* animator = EnemyAnimator()) animator->SetTrigger("Idle");
    if (EnemyController* enemy = character.Get()) {
        enemy->Stop();
        enemy->LookAt(glm::vec3(0));
    }
}

void EnemyIdleState::ExitState() {
    // A trigger still pending from EnterState would otherwise pull the animator back to idle in a
    // later state.
    if (engine::Animator* animator = EnemyAnimator()) animator->ResetTrigger("Idle");
}

void EnemyAttackState::UpdateState() {
    EnemyController* enemy = character.Get();
    PlayerController* target = player.Get();
    if (enemy == nullptr || target == nullptr) return;
    const glm::vec3 destination = target->GetTransform().Position();
    // A player without power ends the chase, and the return also skips the turn toward it.
    if (target->Power() <= 0) {
        enemy->Stop();
        return;
    }
    if (enemy->isAttacking) {
        enemy->Stop();
    } else {
        enemy->SetDestination(destination);
    }
    // Runs in both branches, so the enemy keeps facing the player while it stands to attack.
    enemy->LookAt(&target->GetTransform());
}

void EnemyDeadState::EnterState() {
    if (engine::Animator* animator = EnemyAnimator()) animator->SetTrigger("Dead");
    EnemyController* enemy = character.Get();
    if (enemy == nullptr) return;
    if (engine::Transform* ragdoll = enemy->Ragdoll()) ThrowRagdoll(*ragdoll);
    enemy->Stop();
    enemy->LookAt(glm::vec3(0));
    // Winning comes last, after the ragdoll is thrown and the enemy has stopped.
    if (enemy->IsBoss()) {
        if (GameManager* manager = GameManager::Instance()) manager->OnGameWon.Invoke();
    }
}

// Uses the enemy without a check, so it may be called only once EnterState has found one.
void EnemyDeadState::ThrowRagdoll(engine::Transform& ragdoll) {
    if (engine::Transform* model = character->character.Get())
        ObjectExtensions::ToggleActive(model->GetSceneObject(), false);
    ObjectExtensions::ToggleActive(ragdoll.GetSceneObject(), true);
    auto* body = ragdoll.GetSceneObject().GetComponentInChildren<engine::Rigidbody>();
    const PlayerController* target = player.Get();
    if (body == nullptr || target == nullptr) return;
    const glm::vec3 toward = target->GetTransform().Position() - ragdoll.Position();
    // Clears any motion the body already has, so the impulse alone decides the throw.
    body->SetVelocity(glm::vec3(0));
    // A player 3 units away along x and -4 along z gives the impulse (300, 200, -400); the height
    // difference is ignored.
    body->AddForce({toward.x * kThrowPerUnit, kThrowLift, toward.z * kThrowPerUnit},
                   engine::ForceMode::Impulse);
}

}  // namespace RunnerBuilder
