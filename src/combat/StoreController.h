#pragma once

#include <vector>

#include "combat/BossFightController.h"
#include "combat/WeaponButton.h"
#include "core/SceneSingleton.h"
#include "platform/data/Reflection.h"
#include "platform/object/CallbackList.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/ui/Button.h"
#include "runner/PurchaseAnnouncer.h"

/// The shop before the boss: it opens when the fight starts, sells one weapon per run and closes with the
/// attack button, which sends the boss through the fight's Attack.
class StoreController : public SceneSingleton<StoreController>, public PurchaseAnnouncer {
  public:
    engine::CallbackList& PurchaseDone() override { return OnPurchaseDone; }

    static void Reflect(engine::TypeBuilder<StoreController>& type) {
        type.Field("shop", &StoreController::shop)
            .Field("atkBtn", &StoreController::atkBtn)
            .Field("fight", &StoreController::fight)
            .Field("weaponButtons", &StoreController::weaponButtons);
    }

    /// Raised once the offers are locked after a purchase.
    engine::CallbackList OnPurchaseDone;

  protected:
    void Start() override;

  private:
    void OpenShop();
    void CloseShop();
    void Attack();
    void DisableButtons();

    /// The shop panel.
    engine::Ref<engine::Transform> shop;
    /// The attack button.
    engine::Ref<engine::Button> atkBtn;
    engine::Ref<BossFightController> fight;
    std::vector<engine::Ref<WeaponButton>> weaponButtons;
};
