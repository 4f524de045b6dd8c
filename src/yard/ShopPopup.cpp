/*
 * Rebuilds the shop's list from the idle manager's upgrades each time the popup is about to show.
 * WillShow destroys the previous lines, then creates one text object per upgrade, placed by its
 * index. `lines_` tracks these texts so that the next rebuild can find and remove them.
 */
#include "yard/ShopPopup.h"

#include <fmt/format.h>

#include "economy/idle/IdleManager.h"
#include "economy/idle/UpgradeController.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/ui/RectTransform.h"

namespace {

std::string DescribeUpgrade(const IdleFramework::UpgradeController& upgrade) {
    // A MaxLevel of 0 or less means no cap. Level 3 of 3 reads "Lv 3/3  MAX", while with no cap
    // level 3 reads "Lv 3" and the price. LOCKED takes precedence over MAX.
    const bool maxed = upgrade.MaxLevel() > 0 && upgrade.Level() >= upgrade.MaxLevel();
    const std::string price = !upgrade.Unlocked() ? "LOCKED" : maxed ? "MAX" : upgrade.CurrentPriceText();
    if (upgrade.MaxLevel() > 0)
        return fmt::format("{}  Lv {}/{}  {}", upgrade.Title(), upgrade.Level(), upgrade.MaxLevel(), price);
    return fmt::format("{}  Lv {}  {}", upgrade.Title(), upgrade.Level(), price);
}

}  // namespace

void ShopPopup::WillShow() {
    // Runs before the check below, so a failed rebuild leaves an empty list rather than outdated
    // prices.
    ClearLines();
    const IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance();
    if (!list || economy == nullptr) {
        engine::Log::Error("{}: the shop needs a list and an idle manager to show upgrades", Name());
        return;
    }
    // Advances only for upgrades that still exist, so a dead reference leaves no gap in the list.
    int index = 0;
    for (const auto& upgrade : economy->Upgrades())
        if (const IdleFramework::UpgradeController* shown = upgrade.Get())
            AddLine(index++, DescribeUpgrade(*shown));
}

engine::Text& ShopPopup::AddLine(int index, std::string text) {
    engine::SceneObject& line = GetWorld().CreateSceneObject("Shop Line");
    line.SetLayer(GetSceneObject().Layer());
    line.GetTransform().SetParent(list.Get(), false);
    auto& rect = line.AddComponent<engine::RectTransform>();
    // Anchored along the parent's top edge from left to right, so the zero width in `sizeDelta`
    // means the full width of the list.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    // Offsets go down from the top: at a line height of 56, index 2 sits at -112.
    rect.anchoredPosition = {0, -lineHeight * static_cast<float>(index)};
    rect.sizeDelta = {0, lineHeight};
    auto& label = line.AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = engine::Color{1, 1, 1, 1};
    label.raycastTarget = false;
    label.SetText(std::move(text));
    lines_.emplace_back(&label);
    return label;
}

void ShopPopup::ClearLines() {
    // A text may already have been destroyed along with its object, hence the check. Destroying
    // the scene object removes the whole line, not just its text.
    for (const auto& line : lines_)
        if (engine::Text* text = line.Get()) GetWorld().Destroy(text->GetSceneObject());
    lines_.clear();
}
