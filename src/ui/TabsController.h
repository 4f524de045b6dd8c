#pragma once

#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "ui/TabButtonController.h"

/// A tab strip that shows one page at a time: the page under `content` whose index is the selected button's
/// place among its siblings.
class TabsController : public engine::Component {
public:
    /// Parent of the tab buttons.
    engine::Ref<engine::Transform> tabs;
    /// Parent of the pages, one child per tab, in tab order.
    engine::Ref<engine::Transform> content;
    std::vector<engine::Ref<TabButtonController>> buttons;
    /// The page shown.
    int selectedIndex = 0;

    /// Edit-time tools call this after a setting changed; while playing it does nothing.
    void OnValidate();
    /// Edit-time: fills `buttons` with every tab button under `tabs`, inactive ones included.
    void UpdateButtons();

    static void Reflect(engine::TypeBuilder<TabsController>& type) {
        type.Field("tabs", &TabsController::tabs)
            .Field("content", &TabsController::content)
            .Field("buttons", &TabsController::buttons)
            .Field("selectedIndex", &TabsController::selectedIndex);
    }

protected:
    void Awake() override;
    void Start() override { UpdateTabs(); }

private:
    void Select(const TabButtonController& button);
    /// Switches on the selected button and shows its page; every other button goes off and its page hides.
    void UpdateTabs();

    /// Set while UpdateTabs switches toggles: a button it switches on reports a selection, which is only stored,
    /// so a `buttons` list out of sibling order cannot recurse without end.
    bool updating_ = false;
};
