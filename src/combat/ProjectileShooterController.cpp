/*
 * Times a weapon's shots at the boss and sends out the projectiles. Update only asks for the
 * shooting animation; the shot itself happens when the relay's event calls OnShoot. That copies
 * the projectile and its effect, then hands the copy to Launch, which flies it to the aim point
 * and destroys it on arrival. Start must have found the boss and joined the relay before this
 * chain can work.
 */
#include "combat/ProjectileShooterController.h"

#include "combat/BossHurtController.h"
#include "core/GameManager.h"
#include "core/ObjectExtensions.h"
#include "core/PlayerController.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTweens.h"

namespace {

constexpr float kArcHeight = 7;
constexpr float kShootFxSeconds = 1;

}  // namespace

void ProjectileShooterController::Start() {
    // The boss is reached through its hurt controller. If none is found, boss stays null and the
    // shot timer does not advance.
    if (const auto* hurt = GetWorld().FindObjectOfType<BossHurtController>()) boss = hurt->Boss();
    ProjectileShooterAnimationController* relay = animationController.Get();
    if (relay == nullptr) {
        engine::Log::Error("projectile shooter '{}' has no animation relay and never fires", Name());
        return;
    }
    // The relay's list is never emptied, so the callback asks whether this shooter is still there.
    relay->OnShootAnimationEvent += [self = engine::Ref<ProjectileShooterController>(this)] {
        if (ProjectileShooterController* shooter = self.Get()) shooter->OnShoot();
    };
}

void ProjectileShooterController::Update() {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    const PlayerController* player = manager->player.Get();
    // Stands before the fight check, so the weapon also reacts to a death outside the fight. A
    // missing player counts as dead.
    if (player == nullptr || !player->IsAlive()) SetTrigger("Dead");  // every frame while dead
    if (!manager->fightStarted) return;
    const RunnerBuilder::EnemyController* target = boss.Get();
    // Time counts only while the fight is on and the boss lives; a pause keeps what has been
    // gathered.
    if (manager->isfighting && target != nullptr && target->IsAlive()) timer += GetTime().DeltaTime();
    if (timer < timeout) return;
    SetTrigger("Shoot");
    // The excess is dropped, not carried over: with a timeout of 0.5 and frames of 0.2 seconds,
    // the trigger comes at 0.6 and the count starts again from 0.
    timer = 0;
}

void ProjectileShooterController::SetTrigger(std::string_view name) {
    ProjectileShooterAnimationController* relay = animationController.Get();
    // A missing relay or animator makes the trigger a silent no-op, which matters because Update
    // can call this every frame.
    engine::Animator* animator = relay != nullptr ? relay->Animator() : nullptr;
    if (animator != nullptr) animator->SetTrigger(name);
}

void ProjectileShooterController::OnShoot() {
    const WeaponControlller* original = projectile.Get();
    if (original == nullptr) {
        engine::Log::Error("projectile shooter '{}' has no projectile to fire", Name());
        return;
    }
    const engine::Transform& muzzle = original->GetTransform();
    engine::SceneObject* copy = engine::Instantiation::Instantiate(GetWorld(), original->GetSceneObject());
    if (copy == nullptr) return;
    copy->GetTransform().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
    // Comes after the pose is set, so the copy is switched on already at the muzzle.
    ObjectExtensions::ToggleActive(*copy, true);
    // Played before the target is looked up, so a shot with nothing to fly at still has its
    // effect.
    PlayShootFx();
    const RunnerBuilder::EnemyController* target = boss.Get();
    const engine::Transform* aim = target != nullptr ? target->TargetAim() : nullptr;
    if (aim == nullptr) {
        // Nothing to fly at: the shot is spent where it was made.
        GetWorld().Destroy(*copy, projectileSpeed);
        return;
    }
    // The aim point is read once, at the moment of firing; the flight does not follow a boss that
    // moves afterwards.
    Launch(*copy, aim->Position());
}

void ProjectileShooterController::Launch(engine::SceneObject& copy, glm::vec3 aim) {
    engine::Transform& flying = copy.GetTransform();
    engine::tween::Tween flight;
    switch (trajectory) {
        case trajectoryType::Straight:
            // Despite its name, projectileSpeed is the flight time: at 1, a target 10 units away
            // is reached at 10 units per second and one 20 away at 20.
            flight = engine::tween::Move(flying, aim, projectileSpeed);
            break;
        case trajectoryType::Arc:
            flight = engine::tween::Jump(flying, aim, kArcHeight, 1, projectileSpeed);
            break;
    }
    // A copy the boss's hurt trigger already spent is gone, and its tween ends without this.
    flight.OnComplete([world = &GetWorld(), spent = engine::Ref<engine::SceneObject>(&copy)] {
        if (engine::SceneObject* object = spent.Get()) world->Destroy(*object);
    });
}

void ProjectileShooterController::PlayShootFx() {
    const engine::Transform* effect = shootFX.Get();
    if (effect == nullptr) return;
    engine::SceneObject* instance = engine::Instantiation::Instantiate(GetWorld(), effect->GetSceneObject());
    if (instance == nullptr) return;
    instance->GetTransform().SetPositionAndRotation(effect->Position(), effect->Rotation());
    ObjectExtensions::ToggleActive(*instance, true);
    // The effect has its own lifetime, independent of how long the projectile flies.
    GetWorld().Destroy(*instance, kShootFxSeconds);
}
