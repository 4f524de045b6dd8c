#pragma once

#include "combat/EnemyController.h"
#include "combat/ProjectileShooterAnimationController.h"
#include "combat/WeaponControlller.h"
#include "platform/data/EnumReflection.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

enum class trajectoryType { Arc = 0, Straight = 1 };

template <>
struct engine::EnumReflection<trajectoryType> {
    static constexpr std::array members{EnumMember<trajectoryType>{trajectoryType::Arc, "Arc"},
                                        EnumMember<trajectoryType>{trajectoryType::Straight, "Straight"}};
};

/// A ranged weapon. Once the fight has started it plays its shooting animation every `timeout` seconds while
/// the boss lives; the animation fires through the relay, and each shot sends a copy of `projectile` from the
/// muzzle to the boss's aim point, along an arc or a straight line, in `projectileSpeed` seconds.
class ProjectileShooterController : public engine::Component {
  public:
    /// Fires one projectile; called through the animation relay.
    void OnShoot();

    const WeaponControlller* Projectile() const { return projectile.Get(); }
    trajectoryType Trajectory() const { return trajectory; }
    float Timeout() const { return timeout; }
    /// Seconds a shot takes to reach the boss.
    float FlightSeconds() const { return projectileSpeed; }

    static void Reflect(engine::TypeBuilder<ProjectileShooterController>& type) {
        type.Field("projectile", &ProjectileShooterController::projectile)
            .Field("trajectory", &ProjectileShooterController::trajectory)
            .Field("shootFX", &ProjectileShooterController::shootFX)
            .Field("animationController", &ProjectileShooterController::animationController)
            .Field("timeout", &ProjectileShooterController::timeout)
            .Field("projectileSpeed", &ProjectileShooterController::projectileSpeed)
            .Method("OnShoot", &ProjectileShooterController::OnShoot);
    }

  protected:
    void Start() override;
    void Update() override;

  private:
    void SetTrigger(std::string_view name);
    void Launch(engine::SceneObject& copy, glm::vec3 aim);
    void PlayShootFx();

    /// The object in the scene copied for each shot, at its own pose: the muzzle's.
    engine::Ref<WeaponControlller> projectile;
    trajectoryType trajectory = trajectoryType::Arc;
    engine::Ref<engine::Transform> shootFX;
    engine::Ref<ProjectileShooterAnimationController> animationController;
    /// Seconds between shots.
    float timeout = 0.5f;
    /// Seconds of one projectile's flight.
    float projectileSpeed = 1;
    /// Seconds counted toward the next shot.
    float timer = 0;
    engine::Ref<RunnerBuilder::EnemyController> boss;
};
