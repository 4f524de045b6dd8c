/*
 * Turns an interaction with the boss's trigger into lost power. The weapon is looked up when the
 * interaction begins and kept until it ends, when it decides whether the actor is destroyed.
 */
#include "combat/BossHurtController.h"

#include "interaction/InteractionActor.h"
#include "platform/data/Instantiate.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

namespace {

// How long a spawned hit effect lives before it is destroyed.
constexpr float kBossHitFxSeconds = 2;

}  // namespace

InteractionController* BossHurtController::GetInstance() {
    // The cast is unchecked, so the base must return a BossHurtController here. It receives this
    // trigger's boss and effect before it is used.
    auto* instance = static_cast<BossHurtController*>(InteractionController::GetInstance());
    if (instance == nullptr) return nullptr;
    instance->boss = boss;
    instance->hitFX = hitFX;
    return instance;
}

void BossHurtController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    InteractionActor* actor = currentActor.Get();
    weapon =
        actor != nullptr ? actor->GetSceneObject().GetComponentInChildren<WeaponControlller>(true) : nullptr;
    RunnerBuilder::EnemyController* hurt = boss.Get();
    if (!weapon || hurt == nullptr) return;
    // Power is taken by adding a negative amount: a weapon of power 10 adds -10.
    hurt->AddPower(-weapon->Power());
    if (engine::Transform* aim = hurt->TargetAim()) PlayHitFx(*aim);
}

void BossHurtController::PlayHitFx(engine::Transform& aim) {
    const engine::ObjectTemplate* effect = hitFX.Get();
    if (effect == nullptr) return;
    engine::SceneObject* instance =
        engine::Instantiation::Instantiate(GetWorld(), *effect, aim.Position(), glm::quat(1, 0, 0, 0), &aim);
    if (instance != nullptr) GetWorld().Destroy(*instance, kBossHitFxSeconds);
}

void BossHurtController::OnInteractionEnd() {
    const WeaponControlller* used = weapon.Get();
    // The actor is read before the base class ends the interaction.
    InteractionActor* actor = currentActor.Get();
    if (used != nullptr && used->IsProjectile() && actor != nullptr)
        GetWorld().Destroy(actor->GetSceneObject());
    weapon = nullptr;
    InteractionController::OnInteractionEnd();
}
