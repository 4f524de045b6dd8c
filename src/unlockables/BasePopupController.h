#pragma once

#include <cstdint>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/ButtonClickListener.h"

/// A UI panel that fades in and out through its overlay group, in real time so that it also works while the
/// game is paused. This is the part of PopupController that does not depend on the concrete popup type.
///
/// `IsVisible` changes at the start of a toggle. The last toggle owns the overlay: a fade still running when
/// a newer toggle starts stops writing the overlay and no longer changes its input blocking, though its
/// completion still calls its own hook and raises its own event when its time is up.
class BasePopupController : public engine::Component {
  public:
    /// Seconds an animated toggle fades for.
    static constexpr float kFadeSeconds = 0.6f;

    bool IsVisible() const { return visible; }

    engine::GuardedEvent<engine::EventArgs> OnWillShow;
    engine::GuardedEvent<engine::EventArgs> OnDidShow;
    engine::GuardedEvent<engine::EventArgs> OnWillHide;
    engine::GuardedEvent<engine::EventArgs> OnDidHide;

    void Show() { Toggle(true, false); }
    void Show(bool instant) { Toggle(true, instant); }
    void Hide() { Toggle(false, false); }
    void Hide(bool instant) { Toggle(false, instant); }
    void Toggle() { Toggle(!visible, false); }
    /// An animated toggle calls WillShow or WillHide and raises its event at once, fades the overlay, then
    /// calls DidShow or DidHide and raises its event. An instant one sets the overlay at once with no hooks
    /// and no events.
    void Toggle(bool visible, bool instant);

    static void Reflect(engine::TypeBuilder<BasePopupController>& type) {
        type.Field("visible", &BasePopupController::visible)
            .Field("overlay", &BasePopupController::overlay)
            .Field("closeButton", &BasePopupController::closeButton)
            .Field("onShowBringToFront", &BasePopupController::onShowBringToFront);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override { closeClick_.Stop(); }

    virtual void CloseButtonClicked() { Hide(); }
    // Hooks for concrete popups; the base does nothing in them.
    virtual void WillShow() {}
    virtual void DidShow() {}
    virtual void WillHide() {}
    virtual void DidHide() {}

    bool visible = false;
    /// Required for animated toggles; a popup without one shows and hides with no fade, and logs why.
    engine::Ref<engine::CanvasGroup> overlay;
    engine::Ref<engine::Button> closeButton;
    /// Draw the popup above its siblings when it shows.
    bool onShowBringToFront = true;

  private:
    void SetOverlay(bool visible, float alpha);
    void BringToFront();
    void BeginToggle(bool showing);
    void EndToggle(bool showing, uint64_t toggle);
    void Fade(bool showing, uint64_t toggle);

    ButtonClickListener closeClick_;
    /// Counts toggles, so that each fade knows whether a newer toggle has taken the overlay over.
    uint64_t toggles_ = 0;
};
