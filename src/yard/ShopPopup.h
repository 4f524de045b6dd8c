#pragma once

#include <vector>

#include "interaction/TimerInteractionController.h"
#include "platform/ui/Text.h"
#include "unlockables/PopupController.h"
#include "unlockables/PopupTriggerController.h"

/// The shop: lists every upgrade of the economy, one line each with its level and its next price ("LOCKED" or
/// "MAX" where there is none to pay), written afresh each time it shows.
class ShopPopup : public PopupController<ShopPopup> {
  public:
    /// The lines go under it, top down.
    engine::Ref<engine::Transform> list;
    float lineHeight = 56;
    float fontSize = 30;

    /// The texts of the lines written last.
    const std::vector<engine::Ref<engine::Text>>& Lines() const { return lines_; }

    static void Reflect(engine::TypeBuilder<ShopPopup>& type) {
        type.Base<PopupController<ShopPopup>>()
            .Field("list", &ShopPopup::list)
            .Field("lineHeight", &ShopPopup::lineHeight)
            .Field("fontSize", &ShopPopup::fontSize);
    }

  protected:
    void WillShow() override;

  private:
    engine::Text& AddLine(int index, std::string text);
    void ClearLines();

    std::vector<engine::Ref<engine::Text>> lines_;
};

/// The zone that opens the shop after the player has stood in it for the time-out.
class ShopPopupTrigger : public PopupTriggerController<ShopPopup> {
  public:
    static void Reflect(engine::TypeBuilder<ShopPopupTrigger>& type) {
        type.Base<PopupTriggerController<ShopPopup>>();
    }
};
