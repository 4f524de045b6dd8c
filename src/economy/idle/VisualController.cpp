/*
 * Switches a list of objects on or off by comparing a level with a range. Awake() repairs the
 * range before the first evaluation; after that, a subscription made by the subclass's
 * WatchSource() calls UpdateState() at each raise of the source's event while the component is
 * enabled.
 */
#include "economy/idle/VisualController.h"

#include "platform/log/Log.h"

namespace IdleFramework {

void VisualController::Awake() {
    ClampRange();
    if (!HasSource())
        engine::Log::Error("[Visual] '{}': no level or upgrade is set to show a tier of", Name());
    UpdateState();
}

void VisualController::ClampRange() {
    if (minLevel < 0) {
        engine::Log::Error("[Visual] '{}': a tier cannot start at level {}; it starts at 0", Name(),
                           minLevel);
        minLevel = 0;
    }
    if (maxLevel >= 0 && maxLevel < minLevel) {
        engine::Log::Error("[Visual] '{}': the tier's last level {} lies below its first {}; it ends there",
                           Name(), maxLevel, minLevel);
        // Compared after minLevel is repaired, so a range of 5 to 3 becomes the single level 5.
        maxLevel = minLevel;
    } else if (maxLevel < -1) {
        engine::Log::Error("[Visual] '{}': the tier's last level {} means no upper bound", Name(), maxLevel);
        maxLevel = -1;
    }
}

void VisualController::Watch(engine::Object& owner, engine::GuardedEvent<engine::EventArgs>& event) {
    Unwatch();
    watchedOwner = owner;
    watchedEvent = &event;
    watchedSubscription =
        event.Subscribe([self = engine::Ref<VisualController>(this)](engine::Object*, const auto&) {
            if (VisualController* tier = self.Get()) tier->UpdateState();
        });
}

void VisualController::Unwatch() {
    // The event is a member of its owner, so the raw pointer may be used only while the owner is
    // alive; otherwise it is just dropped.
    if (watchedOwner) watchedEvent->Unsubscribe(watchedSubscription);
    watchedOwner.Reset();
    watchedEvent = nullptr;
}

void VisualController::RewatchSource() {
    Unwatch();
    if (IsActiveAndEnabled()) WatchSource();
}

void VisualController::UpdateState() {
    if (!HasSource()) return;
    const int level = CurrentLevel();
    // Both ends are inclusive: 2 to 4 shows at levels 2, 3 and 4, while 2 to −1 shows from 2
    // upwards.
    const bool active = level >= minLevel && (maxLevel < 0 || maxLevel >= level);
    for (const engine::Ref<engine::SceneObject>& object : gameObjects) {
        if (engine::SceneObject* alive = object.Get()) alive->SetActive(active);
    }
}

}  // namespace IdleFramework
