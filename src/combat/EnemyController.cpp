/*
 * Holds an enemy's power and picks its state from that power and the distance to the player's
 * actor. Power changes go through SetPower, which bounds the value and notifies OnPowerUpdate;
 * NextState sees the result when it next runs. Start finds the actor and hooks the enemy to the
 * lost game, which makes it cheer.
 */
#include "combat/EnemyController.h"

#include <cmath>
#include <limits>

#include "combat/EnemyBaseState.h"
#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "interaction/InteractionActor.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"

namespace RunnerBuilder {

namespace {

constexpr float kHitFxSeconds = 3;

}  // namespace

void EnemyController::Reflect(engine::TypeBuilder<EnemyController>& type) {
    type.Base<AICharacterController>()
        .Field("detectionDistance", &EnemyController::detectionDistance)
        .Field("power", &EnemyController::power)
        .Field("targetAim", &EnemyController::targetAim)
        .Field("hitFx", &EnemyController::hitFx)
        .Field("ragdoll", &EnemyController::ragdoll)
        .Field("isBoss", &EnemyController::isBoss);
}

void EnemyController::Awake() {
    // The base runs first, so the lookup below has the last word on the animation component. The
    // power exchange subscribes to that component in its own Start.
    AICharacterController::Awake();
    // The model's own animation component, whatever the template named.
    animation = character
                    ? character->GetSceneObject().GetComponentInChildren<CharacterAnimationController>(true)
                    : nullptr;
}

void EnemyController::Start() {
    AICharacterController::Start();
    GameManager* manager = GameManager::Instance();
    PlayerController* player = manager != nullptr ? manager->player.Get() : nullptr;
    auto* actor =
        player != nullptr ? player->GetSceneObject().GetComponentInChildren<InteractionActor>(true) : nullptr;
    if (actor != nullptr) {
        playerActor = &actor->GetTransform();
    } else {
        // With no actor the distance test in NextState fails each time, so an ordinary enemy never
        // enters the attack state.
        engine::Log::Error("enemy '{}' finds no player actor and stays idle", Name());
    }
    SubscribeToGameLost();
    ChangeState<EnemyIdleState>();
}

void EnemyController::SubscribeToGameLost() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    // The list outlives the enemies that add to it, so the callback asks whether this one is still there.
    manager->OnGameLost += [self = engine::Ref<EnemyController>(this)] {
        if (EnemyController* enemy = self.Get()) enemy->Cheer();
    };
}

engine::Animator* EnemyController::Animator() const {
    const CharacterAnimationController* relay = animation.Get();
    return relay != nullptr ? relay->Animator() : nullptr;
}

void EnemyController::Cheer() {
    engine::Animator* animator = Animator();
    if (animator == nullptr) return;
    // An idle enemy's "Idle" stays set while it idles and would end the cheer at once.
    animator->ResetTrigger("Idle");
    animator->SetTrigger("Win");
}

void EnemyController::NextState() {
    // The boss leaves its current state here only by dying; distance plays no part.
    if (isBoss) {
        if (!IsAlive()) ChangeState<EnemyDeadState>();
        return;
    }
    // Death is tested before distance, so a spent enemy beside the player dies instead of
    // attacking.
    if (!IsAlive()) {
        ChangeState<EnemyDeadState>();
        return;
    }
    const engine::Transform* actor = playerActor.Get();
    // The limit is inclusive: at a detection distance of 5, an actor exactly 5 units away is in
    // reach.
    const bool inReach =
        actor != nullptr && glm::distance(GetTransform().Position(), actor->Position()) <= detectionDistance;
    if (inReach) {
        ChangeState<EnemyAttackState>();
    } else {
        ChangeState<EnemyIdleState>();
    }
}

// A power of 5 with -8 added comes to -3 and is stored as 0, which makes IsAlive false. The sign
// of the amount decides on the effect, so a loss at power 0 still shows it.
void EnemyController::AddPower(float value) {
    SetPower(power + value);
    if (value < 0) PlayHitFx();
}

// A factor of 0.5 turns 5 into 2.5 and shows the effect; a factor of 1 leaves the power alone and
// shows none.
void EnemyController::MuiltiplyPower(float value) {
    SetPower(power * value);
    if (value < 1) PlayHitFx();
}

void EnemyController::SetPower(float value) {
    // 0 × infinity must not leave a NaN that no later change can mend.
    if (std::isnan(value)) value = 0;
    // A NaN would pass through the clamp, since its comparisons are all false, hence the test
    // above. Infinity becomes the largest float.
    power = std::clamp(value, 0.0f, std::numeric_limits<float>::max());
    // Listeners are called even when the clamped value equals the old one.
    OnPowerUpdate.Invoke();
}

void EnemyController::PlayHitFx() {
    const engine::ObjectTemplate* effect = hitFx.Get();
    if (isBoss || effect == nullptr) return;
    // Without an aim point the effect appears at the enemy's own position.
    const glm::vec3 at = targetAim ? targetAim->Position() : GetTransform().Position();
    engine::SceneObject* instance =
        engine::Instantiation::Instantiate(GetWorld(), *effect, at, glm::quat(1, 0, 0, 0), &GetTransform());
    // The delay lets the effect play before its instance is removed.
    if (instance != nullptr) GetWorld().Destroy(*instance, kHitFxSeconds);
}

}  // namespace RunnerBuilder
