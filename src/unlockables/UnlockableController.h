#pragma once

#include <string>
#include <vector>

#include "economy/currency/CurrencyAmount.h"
#include "economy/currency/CurrencyAmountEventArgs.h"
#include "platform/data/Reflection.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "save/ISavedEntityListener.h"

/// A scene object that stays locked until its costs are paid, shows its locked or unlocked look, and stays
/// unlocked across restarts. It completes once: once unlocked it takes no more money.
class UnlockableController : public engine::Component, public EntitySaveSystem::ISavedEntityListener {
  public:
    /// Whether a tile unlock trigger may sell it; the unlockable itself does not read it.
    bool unlockable = true;
    engine::Ref<engine::Transform> lockedState;
    engine::Ref<engine::Transform> unlockedState;
    engine::AuthoredEvent onUnlock;
    /// One portion was taken from one entry.
    engine::GuardedEvent<CurrencyAmountEventArgs> OnSpend;
    /// Raised by Unlock(); empty arguments.
    engine::GuardedEvent<engine::EventArgs> OnUnlock;

    bool Unlocked() const { return unlocked; }
    /// A change is saved and shows the matching look; no event is raised.
    void SetUnlocked(bool value);
    /// The prefix of the cost keys: the authored one, or "unlock" when none is authored.
    const std::string& Prefix() const;
    const std::vector<IdleFramework::CurrencyAmount>& Costs() const { return costs; }
    const std::vector<IdleFramework::CurrencyAmount>& CurrentCosts() const { return currentCosts; }

    virtual void Lock();
    /// Unlocks, raises OnUnlock and invokes onUnlock; nothing when already unlocked.
    virtual void Unlock();
    bool CanPayAnyAmount();
    /// Takes up to `amount` from every remaining cost; unlocks when nothing is left.
    void TryPayAmount(float amount);

    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    /// Sets the state without a look update or an event.
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<UnlockableController>& type);

  protected:
    void Awake() override;
    void Start() override { UpdateState(true); }
    /// Shows the look of the current state; `instant` is for subclasses that animate the change.
    virtual void UpdateState(bool instant);
    float CurrentTotalCost() const;

    bool unlocked = false;

  private:
    std::string prefix;
    std::vector<IdleFramework::CurrencyAmount> costs;
    std::vector<IdleFramework::CurrencyAmount> currentCosts;
};
