#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// A weapon: the power one hit of it takes from the boss. It sits on the vehicle's mounted weapons and on the
/// projectiles they fire; a projectile is a fired copy and goes once its hit is over.
class WeaponControlller : public engine::Component {
  public:
    float Power() const { return power; }
    bool IsProjectile() const { return isProjectile; }

    static void Reflect(engine::TypeBuilder<WeaponControlller>& type) {
        type.Field("power", &WeaponControlller::power)
            .Field("isProjectile", &WeaponControlller::isProjectile);
    }

  protected:
    /// A mounted weapon falls with the player.
    void Update() override;

  private:
    float power = 10;
    bool isProjectile = false;
};
