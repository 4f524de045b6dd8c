/*
 * Turns events of upgrades, unlockables and stacks into messages that take turns on one panel.
 * Start subscribes to each source and keeps an undo function for it, which OnDestroy runs.
 * Announce hands the text to the shared animation queue, whose callbacks show it when its turn
 * comes and count it off afterwards. The panel is hidden only when that count reaches zero, so it
 * does not flicker between messages.
 */
#include "yard/BannerQueue.h"

#include "core/ObjectExtensions.h"
#include "platform/log/Log.h"
#include "resources/AnimationQueueManager.h"

namespace {

/// Subscribes `handler` to `event` of `owner` and returns how to take it back, also after the owner is gone.
template <class Owner, class Declarer, class Args, class Handler>
std::function<void()> Listen(Owner& owner, engine::GuardedEvent<Args> Declarer::*event, Handler handler) {
    const auto subscription = (owner.*event).Subscribe(std::move(handler));
    // Holds the owner through a Ref rather than a raw pointer, so the undo does nothing once the
    // owner has been destroyed.
    return [alive = engine::Ref<Owner>(&owner), event, subscription] {
        if (Owner* still = alive.Get()) (still->*event).Unsubscribe(subscription);
    };
}

}  // namespace

void BannerQueue::Reflect(engine::TypeBuilder<BannerQueue>& type) {
    type.Field("panel", &BannerQueue::panel)
        .Field("label", &BannerQueue::label)
        .Field("seconds", &BannerQueue::seconds)
        .Field("upgradeText", &BannerQueue::upgradeText)
        .Field("unlockText", &BannerQueue::unlockText)
        .Field("fullText", &BannerQueue::fullText)
        .Field("upgrades", &BannerQueue::upgrades)
        .Field("unlockables", &BannerQueue::unlockables)
        .Field("stacks", &BannerQueue::stacks);
}

void BannerQueue::Start() {
    if (!label) engine::Log::Error("{}: the banner has no label to write its messages on", Name());
    // Nothing is queued yet, so the panel starts hidden whatever state the scene left it in.
    Hide();
    for (const auto& upgrade : upgrades) {
        if (IdleFramework::UpgradeController* watched = upgrade.Get())
            unsubscribe_.push_back(Listen(*watched, &IdleFramework::UpgradeController::OnUpgrade,
                                          [this](engine::Object*, const auto&) { Announce(upgradeText); }));
    }
    for (const auto& unlockable : unlockables) {
        if (UnlockableController* watched = unlockable.Get())
            unsubscribe_.push_back(Listen(*watched, &UnlockableController::OnUnlock,
                                          [this](engine::Object*, const auto&) { Announce(unlockText); }));
    }
    for (const auto& stack : stacks) {
        ResourceStackController* watched = stack.Get();
        if (watched == nullptr) continue;
        // Only the change that fills it: taking one off a full stack and putting it back announces again.
        unsubscribe_.push_back(Listen(*watched, &ResourceStackController::OnStackChanged,
                                      [this, watched](engine::Object*, const auto& change) {
                                          // A removal has an empty `added`, so it never announces,
                                          // even if the stack still counts as full.
                                          if (!change.added.empty() && watched->HasMaxItems())
                                              Announce(fullText);
                                      }));
    }
}

void BannerQueue::OnDestroy() {
    // The handlers capture a raw `this`, so they must all be gone before the banner is.
    for (const auto& undo : unsubscribe_) undo();
    unsubscribe_.clear();
}

void BannerQueue::Announce(const std::string& text) {
    AnimationQueueManager* queue = AnimationQueueManager::Instance();
    // Without a queue the message is dropped before it is counted; otherwise `waiting_` would
    // never return to 0 and the panel would stay up.
    if (queue == nullptr) return;
    ++waiting_;
    // The queue can outlast this banner, so both callbacks reach it through a Ref and do nothing
    // if it is gone.
    const engine::Ref<BannerQueue> self(this);
    queue
        ->Queue(
            [self, text](const engine::Promise<>&) {
                if (BannerQueue* banner = self.Get()) banner->Show(text);
            },
            seconds)
        .Then([self] {
            BannerQueue* banner = self.Get();
            // With two messages queued `waiting_` is 2: the first to finish makes it 1 and the
            // panel stays for the second, which makes it 0 and hides it.
            if (banner != nullptr && --banner->waiting_ == 0) banner->Hide();
        });
}

void BannerQueue::Show(const std::string& text) {
    if (engine::Text* written = label.Get()) written->SetText(text);
    if (engine::Transform* shown = panel.Get()) ObjectExtensions::ToggleActive(*shown, true);
}

void BannerQueue::Hide() {
    if (engine::Transform* shown = panel.Get()) ObjectExtensions::ToggleActive(*shown, false);
}
