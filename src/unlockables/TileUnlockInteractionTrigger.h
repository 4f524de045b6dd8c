#pragma once

#include <string>

#include "economy/currency/CurrencyAmount.h"
#include "economy/currency/CurrencyData.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/ui/Text.h"
#include "resources/ResourceGenerator.h"
#include "save/ISavedEntityListener.h"
#include "unlockables/SpendingStepController.h"
#include "unlockables/TileController.h"

/// The pay zone of the nearest tile above it, shown only next to an unlocked neighbour. It first asks for a
/// count of collected tiles (a currency), then drains the money price step by step, flies each portion into
/// the tile as resource items and unlocks the tile. The remaining price persists in the tile's record, so a
/// half-paid tile stays half paid across restarts.
class TileUnlockInteractionTrigger : public SpendingStepController,
                                     public EntitySaveSystem::ISavedEntityListener {
  public:
    engine::AuthoredEvent onUnlock;

    bool Unlocked() const { return unlocked; }
    bool IsInteractable() const override;

    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<TileUnlockInteractionTrigger>& type);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    bool CanStepInteraction() override;
    void OnStepInteraction() override;

  private:
    bool HasEnoughTiles() const;
    /// Some neighbour of the tile is unlocked and active in the hierarchy.
    bool HasOpenNeighbor() const;
    void OnTileUnlock();
    /// Flies a paid portion from the generator's source into this trigger; each item goes when it lands.
    void FlyIn(float portion);
    void UpdateState();
    void UpdateCost();
    std::string PriceKey();

    /// Makes the items that carry each paid portion into the tile; a tile without one is paid all the same.
    engine::Ref<ResourceGenerator> generator;
    engine::Ref<IdleFramework::CurrencyData> tileCurrency;
    float tilesRequiredToUnlock = 0;
    /// The remaining money price: falls with each payment.
    IdleFramework::CurrencyAmount unlockCost;
    // Authored for scenes; nothing reads them yet.
    float unlockXp = 10;
    engine::Ref<engine::Transform> triggersContainer;
    engine::Ref<engine::Transform> unlockFx;
    engine::Ref<engine::Transform> coinPrefab;

    engine::Ref<engine::Transform> tileContainer;
    engine::Ref<engine::Transform> costContainer;
    engine::Ref<engine::Text> costLabel;
    engine::Ref<engine::Transform> coinIcon;
    engine::Ref<engine::Transform> tileIcon;
    engine::Ref<TileController> tile;
    bool unlocked = false;
    /// The tile count the price display last showed.
    float shownTiles = 0;
};
