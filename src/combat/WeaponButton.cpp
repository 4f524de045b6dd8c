#include "combat/WeaponButton.h"

#include "core/GameManager.h"
#include "core/GeneralNotation.h"
#include "platform/log/Log.h"
#include "runner/BrickCurrency.h"
#include "runner/VehicleController.h"

void WeaponButton::Start() {
    if (!btn) return;
    btn->onClick.AddListener([self = engine::Ref<WeaponButton>(this)] {
        if (WeaponButton* offer = self.Get()) offer->ActivateWeapon();
    });
}

void WeaponButton::OnEnable() {
    if (amountCost) amountCost->SetText(GeneralNotation::Format(amount));
    const IdleFramework::CurrencyController* bricks = FindBrickCurrency("the shop");
    // Without the currency nothing can be bought.
    if (btn) btn->interactable = bricks != nullptr && bricks->Amount() >= amount;
}

void WeaponButton::ActivateWeapon() {
    const GameManager* manager = GameManager::Instance();
    auto* vehicle = manager != nullptr ? dynamic_cast<VehicleController*>(manager->player.Get()) : nullptr;
    if (vehicle == nullptr) {
        engine::Log::Error("weapon offer '{}' finds no vehicle to mount weapon {} on", Name(), index);
        return;
    }
    // An offer for a weapon the vehicle does not have sells nothing: no lock, no spending.
    if (vehicle->ActivateWeapon(index)) OnPurchase.Invoke();
}
