#pragma once

#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "resources/ResourceStackController.h"

/// The brick piles side by side on the vehicle. Mined bricks go onto the lowest pile so the piles grow
/// evenly; a purchase in the shop sends every brick away, one after another from the highest pile.
class VehicleStackController : public engine::Component {
  public:
    /// The pile with the fewest items; the first of equals. Null when no pile is listed.
    ResourceStackController* GetNextStack() const;
    /// The pile with the most items; the first of equals. Null when no pile is listed.
    ResourceStackController* GetInverseNextStack() const;
    /// Makes every brick held now leave, `stoneRate` seconds apart in real time, the first at once.
    void SpendAllResources();

    static void Reflect(engine::TypeBuilder<VehicleStackController>& type) {
        type.Field("resourcesStacks", &VehicleStackController::resourcesStacks)
            .Field("duration", &VehicleStackController::duration)
            .Field("stoneRate", &VehicleStackController::stoneRate)
            .Method("SpendAllResources", &VehicleStackController::SpendAllResources);
    }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    /// The first listed pile whose count `better` prefers strictly over the best so far.
    template <class Better>
    ResourceStackController* ChooseStack(Better better) const;
    void SpendOne();
    /// Rises, shakes and shrinks the brick's look away; the brick itself stays.
    void AnimateDissapear(ResourceController& brick) const;

    std::vector<engine::Ref<ResourceStackController>> resourcesStacks;
    /// Length of one brick's disappearing animation.
    float duration = 0.5f;
    /// Seconds between two bricks leaving.
    float stoneRate = 0.1f;
    /// The spending calls still to come, killed with the stacks so a retry mid-spend calls nothing.
    std::vector<engine::tween::Tween> pendingSpends;
};
