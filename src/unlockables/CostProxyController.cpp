/*
 * Keeps a working copy of the full costs and lowers it through CostList with each payment until
 * the total is 0. It then raises OnComplete and calls OnCostPayed, which refills the copy for the
 * next round unless a subclass changes that. Awake builds the copy before registering for saves,
 * because loading only fills in existing entries.
 */
#include "unlockables/CostProxyController.h"

#include "save/SaveManager.h"
#include "unlockables/CostList.h"

using EntitySaveSystem::SaveManager;

void CostProxyController::Awake() {
    UpdateCosts();
    SaveManager::AddListener(*this);
}

void CostProxyController::UpdateCosts() {
    ResetCurrentCosts();
}

void CostProxyController::ResetCurrentCosts() {
    currentCosts = CostList::Clones(costs);
    OnUpdate.Raise(this, {});
}

float CostProxyController::CurrentTotalCost() const {
    return CostList::Total(currentCosts);
}

bool CostProxyController::CanPayAnyAmount() {
    return CostList::CanPayAny(currentCosts);
}

void CostProxyController::TryPayAmount(float amount) {
    if (CurrentTotalCost() > 0 && CostList::Pay(currentCosts, amount, *this, OnSpend)) {
        SaveManager::SetDirty(*this, false);
        OnUpdate.Raise(this, {});
    }
    // The exact comparison works because a last portion equals the remaining value, and
    // subtracting it gives exactly 0. A list that was already at 0 completes here too.
    if (CurrentTotalCost() == 0) {
        OnComplete.Raise(this, {});
        OnCostPayed();
    }
}

void CostProxyController::OnCostPayed() {
    UpdateCosts();
}

void CostProxyController::SaveState(EntitySaveSystem::SavedEntityData& data) {
    CostList::Save(currentCosts, Prefix(), data);
}

void CostProxyController::LoadSavedState(EntitySaveSystem::SavedEntityData& data) {
    CostList::Load(currentCosts, Prefix(), data);
}
