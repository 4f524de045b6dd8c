/*
 * Sells a tile in steps: each step takes a portion of the remaining price, and the step that
 * brings it to zero unlocks the tile. Awake() must find the tile first, because stepping, saving
 * and the display all read it. Every frame Update() copies the tile's lock state and decides
 * whether the price shows, while the label is rewritten only at the start, after a payment or when
 * the tile count changes. The effects hang on the tile's own unlock event, so they also run when
 * something else calls Unlock().
 */
#include "unlockables/TileUnlockInteractionTrigger.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ObjectExtensions.h"
#include "economy/currency/CurrencyController.h"
#include "economy/idle/Extensions.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/valueanim/ValueAnimation.h"
#include "save/SaveManager.h"
#include "unlockables/CostList.h"

using EntitySaveSystem::SaveManager;
using IdleFramework::Extensions;

namespace {

void Show(const engine::Ref<engine::Transform>& part, bool active) {
    if (engine::Transform* transform = part.Get()) ObjectExtensions::ToggleActive(*transform, active);
}

// An unset currency counts as 0, so a trigger that requires 0 tiles needs no currency asset.
float MirroredAmount(const engine::Ref<IdleFramework::CurrencyData>& data) {
    const IdleFramework::CurrencyData* asset = data.Get();
    return asset != nullptr ? asset->Amount() : 0.0f;
}

}  // namespace

// `tile`, `unlocked` and `shownTiles` are left out: they are run-time state, set again by Awake()
// and the updates.
void TileUnlockInteractionTrigger::Reflect(engine::TypeBuilder<TileUnlockInteractionTrigger>& type) {
    type.Base<SpendingStepController>()
        .Field("generator", &TileUnlockInteractionTrigger::generator)
        .Field("tileCurrency", &TileUnlockInteractionTrigger::tileCurrency)
        .Field("tilesRequiredToUnlock", &TileUnlockInteractionTrigger::tilesRequiredToUnlock)
        .Field("unlockCost", &TileUnlockInteractionTrigger::unlockCost)
        .Field("unlockXp", &TileUnlockInteractionTrigger::unlockXp)
        .Field("tileContainer", &TileUnlockInteractionTrigger::tileContainer)
        .Field("triggersContainer", &TileUnlockInteractionTrigger::triggersContainer)
        .Field("costContainer", &TileUnlockInteractionTrigger::costContainer)
        .Field("costLabel", &TileUnlockInteractionTrigger::costLabel)
        .Field("coinIcon", &TileUnlockInteractionTrigger::coinIcon)
        .Field("tileIcon", &TileUnlockInteractionTrigger::tileIcon)
        .Field("unlockFx", &TileUnlockInteractionTrigger::unlockFx)
        .Field("coinPrefab", &TileUnlockInteractionTrigger::coinPrefab)
        .Field("onUnlock", &TileUnlockInteractionTrigger::onUnlock);
}

bool TileUnlockInteractionTrigger::IsInteractable() const {
    const TileController* owner = tile.Get();
    return interactable && owner != nullptr && owner->unlockable;
}

void TileUnlockInteractionTrigger::Awake() {
    SpendingStepController::Awake();
    tile = GetSceneObject().GetComponentInParent<TileController>(true);
    if (!tile) {
        engine::Log::Error("the tile unlock trigger {} has no tile above it", GetSceneObject().Name());
        return;
    }
    unlocked = tile->Unlocked();
    // Reached only with a tile, because the key of the saved price is built from the tile's
    // prefix.
    SaveManager::AddListener(*this);
}

void TileUnlockInteractionTrigger::Start() {
    SpendingStepController::Start();
    if (TileController* owner = tile.Get()) {
        // The listener is not removed by this class, so it holds a Ref instead of a bare `this`: a
        // tile that outlives the trigger then gets null and skips the call.
        owner->onUnlock.AddListener([self = engine::Ref<TileUnlockInteractionTrigger>(this)] {
            if (TileUnlockInteractionTrigger* alive = self.Get()) alive->OnTileUnlock();
        });
    }
    UpdateCost();
}

void TileUnlockInteractionTrigger::Update() {
    SpendingStepController::Update();
    // Polled, because the trigger listens to its own tile only and gets no event when a neighbour
    // unlocks or is switched off.
    UpdateState();
    // The count is collected elsewhere: "3/5" turns into "4/5" and then into the price as it grows.
    if (MirroredAmount(tileCurrency) != shownTiles) UpdateCost();
}

// The count is compared, not spent: 5 collected tiles meet a requirement of 5, and paying the
// price here does not lower them.
bool TileUnlockInteractionTrigger::HasEnoughTiles() const {
    return tilesRequiredToUnlock <= MirroredAmount(tileCurrency);
}

bool TileUnlockInteractionTrigger::HasOpenNeighbor() const {
    const TileController* owner = tile.Get();
    if (owner == nullptr) return false;
    return std::any_of(owner->Neighbors().begin(), owner->Neighbors().end(),
                       [](const engine::Ref<TileController>& neighbor) {
                           // A slot is empty where the grid ends, and an unlocked tile in an
                           // inactive branch does not open the way.
                           const TileController* alive = neighbor.Get();
                           return alive != nullptr && alive->Unlocked() &&
                                  alive->GetSceneObject().ActiveInHierarchy();
                       });
}

bool TileUnlockInteractionTrigger::CanStepInteraction() {
    const TileController* owner = tile.Get();
    // A price that is not shown is not taken: without an unlocked neighbour the tile is out of reach.
    return owner != nullptr && !owner->Unlocked() && HasOpenNeighbor() && HasEnoughTiles() &&
           unlockCost.CurrencyData() != nullptr && unlockCost.CurrencyData()->Amount() >= 1;
}

void TileUnlockInteractionTrigger::OnStepInteraction() {
    TileController* owner = tile.Get();
    if (owner == nullptr) return;
    const float remaining = unlockCost.Value();
    if (remaining > 0) {
        const float balance =
            unlockCost.CurrencyData() != nullptr ? unlockCost.CurrencyData()->Amount() : 0.0f;
        // The smallest of the debt, the step and the balance, so a payment neither overshoots the
        // price nor asks for more than the player has. With 30 owed, a step of 50 and a balance of
        // 20 it takes 20 and leaves 10. A balance that is not finite counts as 0, and then nothing
        // is paid.
        const float portion =
            std::min({remaining, CurrentStepAmount(), std::isfinite(balance) ? balance : 0.0f});
        IdleFramework::CurrencyController* money = unlockCost.Currency();
        // The price falls only after the currency controller has accepted the removal; when it
        // refuses, the price, the save and the label stay as they were.
        if (portion > 0 && money != nullptr && money->TryRemoveAmount(portion)) {
            // Must come before UpdateCost(), which prints this value.
            unlockCost.SetValue(remaining - portion);
            SaveManager::SetDirty(*this, false);
            UpdateCost();
            FlyIn(portion);
        }
    }
    // The exact comparison holds because the last portion is `remaining` itself, and the
    // difference is then exactly 0. It stands outside the payment branch so that a step on a price
    // that is already 0 unlocks without a payment.
    if (unlockCost.Value() == 0) {
        owner->Unlock();
        if (IsInteracting()) EndInteraction();
    }
}

void TileUnlockInteractionTrigger::OnTileUnlock() {
    // Set ahead of the event, so that a listener asking Unlocked() does not have to wait for the
    // next UpdateState().
    unlocked = true;
    onUnlock.Invoke();
    const TileController* owner = tile.Get();
    const engine::Transform* look = owner != nullptr ? owner->unlockedState.Get() : nullptr;
    if (look == nullptr) return;
    std::vector<engine::ValueAnimation*> animations;
    look->GetSceneObject().GetComponents(animations);
    for (engine::ValueAnimation* animation : animations) animation->Restart();
}

// Display only: the money is already taken, so without a generator the flight is simply skipped. A
// clone is flown because `unlockCost` by now holds the price that remains.
void TileUnlockInteractionTrigger::FlyIn(float portion) {
    ResourceGenerator* flights = generator.Get();
    if (flights == nullptr) return;
    IdleFramework::CurrencyAmount paid = unlockCost.Clone(portion);
    flights->To(&GetTransform()).Generate(paid, [](ResourceController* item) {
        if (item != nullptr) item->GetWorld().Destroy(item->GetSceneObject());
    });
}

void TileUnlockInteractionTrigger::UpdateState() {
    const TileController* owner = tile.Get();
    unlocked = owner != nullptr && owner->Unlocked();
    Show(tileContainer, unlocked);
    // Without a tile both containers are hidden, since `unlocked` is false and IsInteractable()
    // fails.
    Show(costContainer, !unlocked && IsInteractable() && HasOpenNeighbor());
}

void TileUnlockInteractionTrigger::UpdateCost() {
    // Update() compares the live count with this value, so it has to be stored even when there is
    // no label to write.
    shownTiles = MirroredAmount(tileCurrency);
    const bool enoughTiles = HasEnoughTiles();
    Show(coinIcon, enoughTiles);
    Show(tileIcon, !enoughTiles);
    engine::Text* label = costLabel.Get();
    if (label == nullptr) return;
    label->SetText(enoughTiles ? Extensions::FormatCoins(unlockCost.Value())
                               : Extensions::FormatCoins(MirroredAmount(tileCurrency)) + "/" +
                                     Extensions::FormatCoins(tilesRequiredToUnlock));
}

// Callers check `tile` first, as it is dereferenced here. The prefix "unlock" and a currency id
// "coins" give "unlock_price_coins_value". Changing either one changes the key, and a price saved
// under the old key is no longer found.
std::string TileUnlockInteractionTrigger::PriceKey() {
    const IdleFramework::CurrencyController* money = unlockCost.Currency();
    return tile->Prefix() + "_price_" + (money != nullptr ? money->Id() : std::string()) + "_value";
}

void TileUnlockInteractionTrigger::SaveState(EntitySaveSystem::SavedEntityData& data) {
    if (tile) data.SetValue(PriceKey(), unlockCost.Value());
}

void TileUnlockInteractionTrigger::LoadSavedState(EntitySaveSystem::SavedEntityData& data) {
    if (tile) unlockCost.SetValue(CostList::LoadValue(data, PriceKey(), unlockCost.Value()));
}
