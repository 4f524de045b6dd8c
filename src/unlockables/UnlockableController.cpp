/*
 * Keeps a lock flag and a working copy of the authored costs. Payments go against the copy, and
 * once its total is zero Unlock() flips the flag, marks the save dirty, swaps the looks and then
 * tells the listeners. Loading restores flag and copy silently, and Start() shows the look.
 */
#include "unlockables/UnlockableController.h"

#include "core/ObjectExtensions.h"
#include "save/SaveManager.h"
#include "unlockables/CostList.h"

using EntitySaveSystem::SaveManager;

namespace {

constexpr const char* kUnlockedKey = "unlocked";

void ShowLook(const engine::Ref<engine::Transform>& look, bool active) {
    if (engine::Transform* transform = look.Get()) ObjectExtensions::ToggleActive(*transform, active);
}

}  // namespace

void UnlockableController::Reflect(engine::TypeBuilder<UnlockableController>& type) {
    type.Field("prefix", &UnlockableController::prefix)
        .Field("unlockable", &UnlockableController::unlockable)
        .Field("unlocked", &UnlockableController::unlocked)
        .Field("costs", &UnlockableController::costs)
        .Field("lockedState", &UnlockableController::lockedState)
        .Field("unlockedState", &UnlockableController::unlockedState)
        .Field("onUnlock", &UnlockableController::onUnlock)
        .Method("Lock", &UnlockableController::Lock)
        .Method("Unlock", &UnlockableController::Unlock);
}

const std::string& UnlockableController::Prefix() const {
    static const std::string kDefault = "unlock";
    return prefix.empty() ? kDefault : prefix;
}

void UnlockableController::Awake() {
    // Cloned before the listener is registered, because saving and loading work on these clones
    // and not on `costs`.
    currentCosts = CostList::Clones(costs);
    SaveManager::AddListener(*this);
}

void UnlockableController::SetUnlocked(bool value) {
    if (unlocked == value) return;
    unlocked = value;
    SaveManager::SetDirty(*this, false);
    UpdateState(false);
}

void UnlockableController::Lock() {
    if (unlocked) SetUnlocked(false);
}

void UnlockableController::Unlock() {
    if (unlocked) return;
    SetUnlocked(true);
    // Raised last, so listeners already find Unlocked() true and the new look requested.
    OnUnlock.Raise(this, {});
    onUnlock.Invoke();
}

float UnlockableController::CurrentTotalCost() const {
    return CostList::Total(currentCosts);
}

bool UnlockableController::CanPayAnyAmount() {
    return CostList::CanPayAny(currentCosts);
}

// With a single cost of 30 and affordable calls of 10, the total goes 20, 10, 0 and the third call
// unlocks. A total that is already 0 skips the payment and unlocks at once.
void UnlockableController::TryPayAmount(float amount) {
    if (CurrentTotalCost() > 0 && CostList::Pay(currentCosts, amount, *this, OnSpend)) {
        SaveManager::SetDirty(*this, false);
    }
    if (CurrentTotalCost() == 0) Unlock();
}

void UnlockableController::UpdateState(bool /*instant*/) {
    ShowLook(lockedState, !unlocked);
    ShowLook(unlockedState, unlocked);
}

void UnlockableController::SaveState(EntitySaveSystem::SavedEntityData& data) {
    data.SetValue(kUnlockedKey, unlocked);
    CostList::Save(currentCosts, Prefix(), data);
}

void UnlockableController::LoadSavedState(EntitySaveSystem::SavedEntityData& data) {
    // Written directly, since SetUnlocked() would mark the save dirty for a value that just came
    // from it.
    unlocked = data.GetValue(kUnlockedKey, unlocked);
    CostList::Load(currentCosts, Prefix(), data);
}
