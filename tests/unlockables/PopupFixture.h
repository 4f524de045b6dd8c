/*
 * Supplies a popup that records its own show and hide steps, plus helpers that build, click and
 * inspect it. Hooks and events alike append a timestamped line to one list, so a test can check
 * the order of the steps as well as their moment. Tests make the popup with MakePopup, drive it
 * through its controller or its close button, then read the list and the overlay's state.
 */
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "interaction/InteractionFixture.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "unlockables/PopupController.h"

namespace popuptest {

/// A concrete popup that records its hooks and events as "<unscaled seconds> <name>".
class ShopPopup : public PopupController<ShopPopup> {
  public:
    // Nothing here clears the list, so a count covers the popup's whole life, across repeated
    // shows and hides.
    std::vector<std::string> calls;
    engine::CanvasGroup* Overlay() const { return overlay.Get(); }
    void SetOverlay(engine::CanvasGroup* group) { overlay = group; }
    void SetCloseButton(engine::Button* button) { closeButton = button; }

    static void Reflect(engine::TypeBuilder<ShopPopup>& type) { type.Base<PopupController<ShopPopup>>(); }

  protected:
    void Awake() override {
        PopupController<ShopPopup>::Awake();
        Record(OnWillShow, "OnWillShow");
        Record(OnDidShow, "OnDidShow");
        Record(OnWillHide, "OnWillHide");
        Record(OnDidHide, "OnDidHide");
    }
    void WillShow() override { Write("WillShow"); }
    void DidShow() override { Write("DidShow"); }
    void WillHide() override { Write("WillHide"); }
    void DidHide() override { Write("DidHide"); }

  private:
    void Record(engine::GuardedEvent<engine::EventArgs>& event, const char* name) {
        // The handler keeps the bare `name` pointer, so callers must pass strings that outlive the
        // popup; Awake passes literals.
        event.Subscribe([this, name](engine::Object*, const engine::EventArgs&) { Write(name); });
    }
    // Two decimals keep the stamps uniform: a show at 1.1 seconds is written as "1.10 WillShow".
    void Write(const char* name) { calls.push_back(fmt::format("{:.2f} {}", GetTime().unscaledTime, name)); }
};

class PopupFixture : public interactiontest::InteractionFixture {
  protected:
    /// A popup under `parent` (or at the root) with an overlay group and a close button, authored before it
    /// wakes.
    ShopPopup& MakePopup(const std::string& name = "shop", engine::Transform* parent = nullptr,
                         bool withOverlay = true) {
        engine::SceneObject& object = Create(name);
        // Stays inactive until the overlay and the button are set, so that Awake runs with both in
        // place.
        object.SetActive(false);
        if (parent != nullptr) object.GetTransform().SetParent(parent);
        object.AddComponent<engine::RectTransform>();
        auto& popup = object.AddComponent<ShopPopup>();
        // Without an overlay, Alpha and Blocking must not be called: both dereference it
        // unchecked.
        if (withOverlay) popup.SetOverlay(&object.AddComponent<engine::CanvasGroup>());
        popup.SetCloseButton(&object.AddComponent<engine::Button>());
        object.SetActive(true);
        return popup;
    }
    static float Alpha(const ShopPopup& popup) { return popup.Overlay()->alpha; }
    static bool Blocking(const ShopPopup& popup) { return popup.Overlay()->blocksRaycasts; }
    // Raises the button's event directly, so the overlay's raycast state has no say in the click.
    static void Click(ShopPopup& popup) { popup.GetComponent<engine::Button>()->onClick.Invoke(); }
};

}  // namespace popuptest
