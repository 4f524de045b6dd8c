/*
 * Keeps toggles and pages in step with `selectedIndex`. A toggle switched on raises OnSelect, the
 * handler added in Awake passes the button to Select, and Select stores its index and runs
 * UpdateTabs, which sets the other toggles and then the pages.
 */
#include "ui/TabsController.h"

#include "core/ObjectExtensions.h"
#include "platform/object/World.h"

void TabsController::OnValidate() {
    if (!GetWorld().GetApplication().isPlaying) UpdateTabs();
}

void TabsController::UpdateButtons() {
    std::vector<TabButtonController*> found;
    if (engine::Transform* parent = tabs.Get()) {
        parent->GetSceneObject().GetComponentsInChildren<TabButtonController>(found, /*includeInactive=*/true);
    }
    buttons.assign(found.begin(), found.end());
}

void TabsController::Awake() {
    // Handlers are added only here, so a button put into `buttons` later is not heard.
    const engine::Ref<TabsController> self(this);
    for (const engine::Ref<TabButtonController>& button : buttons) {
        if (!button) continue;
        button->OnSelect.Subscribe([self](engine::Object* sender, const engine::EventArgs&) {
            auto* selected = dynamic_cast<TabButtonController*>(sender);
            if (TabsController* strip = self.Get(); strip != nullptr && selected != nullptr) strip->Select(*selected);
        });
    }
}

void TabsController::Select(const TabButtonController& button) {
    // The index comes from the hierarchy, while UpdateTabs counts through `buttons`, so the two
    // orders should agree: the third sibling gives 2, which switches on `buttons[2]` and shows
    // page 2.
    selectedIndex = static_cast<int>(button.GetTransform().SiblingIndex());
    if (!updating_) UpdateTabs();
}

// Pages go last, from the index the toggles left, so exactly the selected page shows.
void TabsController::UpdateTabs() {
    updating_ = true;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (TabButtonController* button = buttons[i].Get()) button->SetIsOn(static_cast<int>(i) == selectedIndex);
    }
    updating_ = false;
    engine::Transform* pages = content.Get();
    if (pages == nullptr) return;
    for (size_t i = 0; i < buttons.size() && i < pages->ChildCount(); ++i) {
        ObjectExtensions::ToggleActive(pages->GetChild(i), static_cast<int>(i) == selectedIndex);
    }
}
