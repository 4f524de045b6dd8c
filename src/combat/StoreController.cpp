/*
 * Runs the shop through callbacks that Start connects: the fight's start opens the panel, the
 * attack button closes it and sends the boss, and a purchase locks the offers. OnPurchaseDone
 * passes the purchase on to outside listeners.
 */
#include "combat/StoreController.h"

#include "core/GameManager.h"
#include "core/ObjectExtensions.h"
#include "platform/log/Log.h"

void StoreController::Start() {
    // The callbacks sit in lists owned by other objects, so each holds this reference and checks
    // it before use.
    const engine::Ref<StoreController> self(this);
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnFightStart.Add([self] {
            if (StoreController* store = self.Get()) store->OpenShop();
        });
    }
    if (atkBtn) {
        atkBtn->onClick.AddListener([self] {
            if (StoreController* store = self.Get()) store->Attack();
        });
    }
    for (const auto& entry : weaponButtons) {
        if (WeaponButton* offer = entry.Get()) {
            // Each offer reports to the same handler, so buying one weapon locks them all.
            offer->OnPurchase.Add([self] {
                if (StoreController* store = self.Get()) store->DisableButtons();
            });
        }
    }
}

void StoreController::OpenShop() {
    if (shop) ObjectExtensions::ToggleActive(shop->GetSceneObject(), true);
}

void StoreController::CloseShop() {
    if (shop) ObjectExtensions::ToggleActive(shop->GetSceneObject(), false);
}

void StoreController::Attack() {
    // The panel closes even when no fight is set.
    CloseShop();
    // The fight itself ignores a second press, so the boss is sent once.
    if (BossFightController* boss = fight.Get()) {
        boss->Attack();
    } else {
        engine::Log::Error("shop '{}' has no fight to start", Name());
    }
}

void StoreController::DisableButtons() {
    for (const auto& entry : weaponButtons) {
        if (WeaponButton* offer = entry.Get(); offer != nullptr && offer->Btn() != nullptr)
            offer->Btn()->interactable = false;
    }
    // Raised after the loop, so listeners find the offers already locked.
    OnPurchaseDone.Invoke();
}
