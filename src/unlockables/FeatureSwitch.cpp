/*
 * Collects unlock subscriptions for a feature switch, decides whether an unlockable is open, and
 * applies the resulting state to the scene. The owner must call UnwatchAll before anything its
 * callbacks refer to goes away, because the subscriptions stay in place until then.
 */
#include "unlockables/FeatureSwitch.h"

#include "unlockables/UnlockableController.h"

void FeatureSwitch::Watch(UnlockableController* unlockable, std::function<void()> onUnlock) {
    if (unlockable == nullptr) return;
    const auto subscription = unlockable->OnUnlock.Subscribe(
        [onUnlock = std::move(onUnlock)](engine::Object*, const engine::EventArgs&) { onUnlock(); });
    watched.emplace_back(unlockable, subscription);
}

void FeatureSwitch::UnwatchAll() {
    for (const auto& [unlockable, subscription] : watched) {
        // An unlockable destroyed since Watch reads as null, and its event went with it.
        if (UnlockableController* alive = unlockable.Get()) alive->OnUnlock.Unsubscribe(subscription);
    }
    watched.clear();
}

bool FeatureSwitch::IsOpen(const UnlockableController* unlockable) {
    return unlockable != nullptr && unlockable->Unlocked() &&
           unlockable->GetSceneObject().ActiveInHierarchy();
}

void FeatureSwitch::Apply(bool state, const engine::Ref<engine::Transform>& content,
                          const engine::Ref<engine::Transform>& hint, const engine::AuthoredEvent& onChange,
                          bool& unlocked) {
    if (engine::Transform* shown = content.Get();
        shown != nullptr && shown->GetSceneObject().ActiveSelf() != state) {
        shown->GetSceneObject().SetActive(state);
    }
    if (engine::Transform* hidden = hint.Get();
        hidden != nullptr && hidden->GetSceneObject().ActiveSelf() == state) {
        hidden->GetSceneObject().SetActive(!state);
    }
    // The event depends on `unlocked` and not on the objects, so it also fires with no content or
    // hint set. Starting from false, the states false, true, true invoke it once. Handlers run
    // before `unlocked` takes the new value.
    if (unlocked != state) onChange.Invoke();
    unlocked = state;
}
