#pragma once

#include <vector>

#include "core/PlayerController.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "runner/VehicleStackController.h"

/// The player of this game: a runner that always rides the path follower, with a roller in front that size
/// gates widen or shrink and that mining slows. When it dies it throws its ragdoll up once and shows its
/// death effect.
class VehicleController : public PlayerController {
  public:
    /// True while a stone is being mined: the vehicle drives at 30 % of its speed, scaled by slowModifier.
    bool halfSpeed = false;

    engine::Transform* Roller() const { return roller.Get(); }
    engine::Collider* RollerCollider() const { return rollerCollider.Get(); }
    engine::MeshRenderer* RollerRenderer() const { return rollerRenderer.Get(); }
    engine::Transform* ExplosionFX() const { return explosionFX.Get(); }
    ::VehicleStackController* StackController() const { return stackController.Get(); }

    /// Hides the roller and shows weapon `index`; an index outside the list is logged, changes nothing and
    /// answers false.
    bool ActivateWeapon(int index);
    /// Weapon `index` of the list, mounted or not; null outside the list.
    engine::Transform* Weapon(int index) const;
    /// Shows a hit effect at the hit position for 3 seconds; nothing without a hit effect template. `offset`
    /// is not used.
    void HitFx(glm::vec3 offset);

    static void Reflect(engine::TypeBuilder<VehicleController>& type);

  protected:
    void Update() override;
    /// While fighting the swipe is ignored and the vehicle stands centred.
    void ProcessMovementByInput(float variation) override;
    void SimpleHorizontalMovement(float position) override;
    void ProcessForwardMovement() override;

  private:
    void PlayDeath();
    void ThrowRagdoll();

    engine::Ref<engine::Transform> deadFX;
    engine::Ref<engine::Transform> diggingFX;
    engine::Ref<engine::Transform> explosionFX;
    engine::Ref<engine::ObjectTemplate> hitFX;
    /// The child moved sideways in Horizontal mode.
    engine::Ref<engine::Transform> movableAxis;
    /// Its local scale is what size gates change.
    engine::Ref<engine::Transform> roller;
    engine::Ref<engine::Collider> rollerCollider;
    engine::Ref<engine::MeshRenderer> rollerRenderer;
    /// The brick piles on the vehicle.
    engine::Ref<::VehicleStackController> stackController;
    /// Inactive until bought.
    std::vector<engine::Ref<engine::Transform>> weapons;
    engine::Ref<engine::Transform> hitFXPosition;
    /// Set once the ragdoll has been thrown.
    bool deadFlag = false;
};
