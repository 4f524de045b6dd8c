/*
 * Hooks the counter's panel to the fight and shop events in Start; from then on only those
 * callbacks show or hide it.
 */
#include "runner/BrickCounterController.h"

#include "core/GameManager.h"
#include "core/GeneralNotation.h"
#include "core/ObjectExtensions.h"
#include "runner/BrickCurrency.h"
#include "runner/PurchaseAnnouncer.h"

void BrickCounterController::Start() {
    // The callbacks capture a handle instead of `this`, because nothing here takes them off the
    // events again: once the counter is destroyed the handle reads as null and they do nothing.
    const engine::Ref<BrickCounterController> self(this);
    auto hide = [self] {
        if (BrickCounterController* counter = self.Get()) counter->Hide();
    };
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnFightStart.Add([self] {
            if (BrickCounterController* counter = self.Get()) counter->Reveal();
        });
        manager->OnFightHasStarted.Add(hide);
    }
    if (PurchaseAnnouncer* shop = PurchaseAnnouncer::Find()) shop->PurchaseDone().Add(hide);
}

void BrickCounterController::Reveal() {
    if (content) ObjectExtensions::ToggleActive(content->GetSceneObject(), true);
    UpdateNumber();
}

void BrickCounterController::Hide() {
    if (content) ObjectExtensions::ToggleActive(content->GetSceneObject(), false);
}

void BrickCounterController::UpdateNumber() {
    const IdleFramework::CurrencyController* bricks = FindBrickCurrency("the brick counter");
    // Without the currency the text keeps whatever it showed before.
    if (bricks != nullptr && counterTxt) counterTxt->SetText(GeneralNotation::Format(bricks->Amount()));
}
