#include "combat/StoreController.h"

#include "core/GameManager.h"
#include "core/ObjectExtensions.h"

void StoreController::Start() {
    const engine::Ref<StoreController> self(this);
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnFightStart.Add([self] {
            if (StoreController* store = self.Get()) store->OpenShop();
        });
    }
    if (atkBtn) {
        atkBtn->onClick.AddListener([self] {
            if (StoreController* store = self.Get()) store->CloseShop();
        });
        atkBtn->onClick.AddListener([self] {
            if (StoreController* store = self.Get()) store->StartFight();
        });
    }
    for (const auto& entry : weaponButtons) {
        if (WeaponButton* offer = entry.Get()) {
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

void StoreController::StartFight() {
    GameManager* manager = GameManager::Instance();
    // A second press (or a press the frame the panel closes) must not start the boss twice.
    if (manager == nullptr || fightStartedHere) return;
    fightStartedHere = true;
    manager->fightStarted = true;
    manager->OnFightHasStarted.Invoke();
}

void StoreController::DisableButtons() {
    for (const auto& entry : weaponButtons) {
        if (WeaponButton* offer = entry.Get(); offer != nullptr && offer->Btn() != nullptr)
            offer->Btn()->interactable = false;
    }
    OnPurchaseDone.Invoke();
}
