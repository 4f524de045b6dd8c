#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/idle/UpgradeController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"
#include "resources/ResourceStackController.h"
#include "unlockables/UnlockableController.h"

/// Announces what happens in the yard on one banner, one message after another through the game's animation
/// queue: `upgradeText` after a level of any of `upgrades`, `unlockText` after any of `unlockables` opens and
/// `fullText` when any of `stacks` fills up. Each message stays `seconds` (real time); `panel` shows while
/// one does.
class BannerQueue : public engine::Component {
  public:
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::Text> label;
    float seconds = 1.2f;
    std::string upgradeText = "UPGRADE!";
    std::string unlockText = "UNLOCKED!";
    std::string fullText = "STACK FULL";
    std::vector<engine::Ref<IdleFramework::UpgradeController>> upgrades;
    std::vector<engine::Ref<UnlockableController>> unlockables;
    std::vector<engine::Ref<ResourceStackController>> stacks;

    /// Queues a message behind those already waiting.
    void Announce(const std::string& text);

    static void Reflect(engine::TypeBuilder<BannerQueue>& type);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Show(const std::string& text);
    void Hide();

    std::vector<std::function<void()>> unsubscribe_;
    /// Messages queued and not yet taken down; the panel goes when the last one does.
    int waiting_ = 0;
};
