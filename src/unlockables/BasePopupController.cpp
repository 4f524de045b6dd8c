/*
 * Runs an animated show or hide as begin, fade and end, with the overlay group as shared state.
 * Toggle numbers each call, and a fade carries its number along and compares it with the latest
 * one before it touches the overlay, so overlapping fades do not fight over it. Instant calls skip
 * these steps and only set the overlay.
 */
#include "unlockables/BasePopupController.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

void BasePopupController::Toggle(bool newVisible, bool instant) {
    visible = newVisible;
    // Instant toggles count too, so one that lands during a fade stops that fade from overwriting
    // the values set below.
    const uint64_t toggle = ++toggles_;
    if (instant) {
        if (overlay) SetOverlay(visible, visible ? 1.0f : 0.0f);
        return;
    }
    BeginToggle(visible);
    // Checked after BeginToggle, whose hooks and event handlers can run other code, because Fade
    // uses the overlay without a check.
    if (!overlay) {
        engine::Log::Error("popup {} has no overlay to fade; it {} at once", GetSceneObject().Name(),
                           visible ? "shows" : "hides");
        EndToggle(visible, toggle);
        return;
    }
    Fade(visible, toggle);
}

void BasePopupController::OnEnable() {
    closeClick_.Listen(closeButton.Get(), *this, [this] { CloseButtonClicked(); });
}

void BasePopupController::SetOverlay(bool blocking, float alpha) {
    overlay->blocksRaycasts = blocking;
    overlay->alpha = alpha;
}

void BasePopupController::BringToFront() {
    engine::Transform& transform = GetTransform();
    transform.SetAsLastSibling();
    if (auto* rect = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::MarkParentLayout(*rect);
}

void BasePopupController::BeginToggle(bool showing) {
    const engine::EventArgs none;
    if (showing) {
        // Input is blocked from the start of a show but released only at the end of a hide, so the
        // overlay keeps blocking while it is half faded.
        if (engine::CanvasGroup* group = overlay.Get()) group->blocksRaycasts = true;
        WillShow();
        OnWillShow.Raise(this, none);
        if (onShowBringToFront) BringToFront();
    } else {
        WillHide();
        OnWillHide.Raise(this, none);
    }
}

void BasePopupController::EndToggle(bool showing, uint64_t toggle) {
    const engine::EventArgs none;
    if (showing) {
        DidShow();
        OnDidShow.Raise(this, none);
        return;
    }
    // If toggle 3 hides and toggle 4 shows before that fade ends, the late end of 3 finds toggles_
    // at 4 and leaves the blocking on.
    if (engine::CanvasGroup* group = overlay.Get(); group != nullptr && toggle == toggles_)
        group->blocksRaycasts = false;
    DidHide();
    OnDidHide.Raise(this, none);
}

void BasePopupController::Fade(bool showing, uint64_t toggle) {
    const engine::Ref<BasePopupController> self(this);
    // Starting at the current alpha avoids a jump when a toggle is reversed: a hide begun at 0.4
    // goes from 0.4 to 0, still over the full kFadeSeconds.
    const float from = overlay->alpha;
    engine::tween::Float(GetWorld(), from, showing ? 1.0f : 0.0f, kFadeSeconds,
                         [self, toggle](float alpha) {
                             if (toggle != self->toggles_) return;
                             if (engine::CanvasGroup* group = self->overlay.Get()) group->alpha = alpha;
                         })
        .SetUpdate(true)
        .SetTarget(engine::Ref<engine::Object>(this))
        .OnComplete([self, showing, toggle] { self->EndToggle(showing, toggle); });
}
