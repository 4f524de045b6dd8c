#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/object/AuthoredEvent.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

class UnlockableController;

/// What the feature switches share: the unlockables they watch, when an unlockable counts as open, and how a
/// new state is shown.
class FeatureSwitch {
  public:
    /// Calls `onUnlock` whenever `unlockable` raises OnUnlock, until UnwatchAll(); nothing for a missing one.
    void Watch(UnlockableController* unlockable, std::function<void()> onUnlock);
    void UnwatchAll();

    /// Set and alive, unlocked, and its scene object active in the hierarchy.
    static bool IsOpen(const UnlockableController* unlockable);
    /// Shows `content` exactly when `state`, `hint` exactly when not, and invokes `onChange` when the state
    /// differs from `unlocked`, which then takes it.
    static void Apply(bool state, const engine::Ref<engine::Transform>& content,
                      const engine::Ref<engine::Transform>& hint, const engine::AuthoredEvent& onChange,
                      bool& unlocked);

  private:
    std::vector<
        std::pair<engine::Ref<UnlockableController>, engine::GuardedEvent<engine::EventArgs>::Subscription>>
        watched;
};
