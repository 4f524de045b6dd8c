#pragma once

#include "interaction/TimerInteractionController.h"
#include "platform/data/Reflection.h"
#include "platform/log/Log.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"

/// A timed interaction zone that opens the popup of type T once the player has stood in it for its time, and
/// shows an optional camera view while the popup is open. Closing the popup ends the interaction; ending it
/// (the player leaves) closes the popup. The timer stands still while the popup is open, so a repeating timer
/// does not fire again; the player leaves and comes back to open it once more.
template <class T>
class PopupTriggerController : public TimerInteractionController {
  public:
    static void Reflect(engine::TypeBuilder<PopupTriggerController>& type) {
        type.template Base<TimerInteractionController>().Field("virtualCamera",
                                                               &PopupTriggerController::virtualCamera);
    }

  protected:
    /// The popup to open: the registered popup of type T unless a concrete trigger says otherwise.
    virtual T* Popup() const { return T::Instance(); }

    bool TimerEnabled() const override {
        const T* popup = Popup();
        return TimerInteractionController::TimerEnabled() && (popup == nullptr || !popup->IsVisible());
    }
    void Awake() override {
        TimerInteractionController::Awake();
        SetCameraActive(false);
    }
    void OnDestroy() override {
        StopWatchingHide();
        TimerInteractionController::OnDestroy();
    }
    void OnTimeout() override {
        TimerInteractionController::OnTimeout();
        T* popup = Popup();
        if (popup == nullptr) {
            engine::Log::Error("{}: no popup to open", GetSceneObject().Name());
            return;
        }
        if (popup->IsVisible()) return;
        SetCameraActive(true);
        WatchHide(*popup);
        popup->Show();
    }
    void OnInteractionEnd() override {
        TimerInteractionController::OnInteractionEnd();
        SetCameraActive(false);
        StopWatchingHide();
        // Only an open popup is closed, so that closing it (which ended this interaction) hides it once.
        if (T* popup = Popup(); popup != nullptr && popup->IsVisible()) popup->Hide();
    }

  private:
    void SetCameraActive(bool active) {
        if (engine::Transform* view = virtualCamera.Get()) view->GetSceneObject().SetActive(active);
    }
    void WatchHide(T& popup) {
        StopWatchingHide();
        watchedPopup_ = &popup;
        willHide_ = popup.OnWillHide.Subscribe(
            [self = engine::Ref<PopupTriggerController>(this)](engine::Object*, const engine::EventArgs&) {
                if (PopupTriggerController* trigger = self.Get()) {
                    trigger->StopWatchingHide();
                    trigger->EndInteraction();
                }
            });
    }
    void StopWatchingHide() {
        if (T* popup = watchedPopup_.Get()) popup->OnWillHide.Unsubscribe(willHide_);
        watchedPopup_.Reset();
    }

    /// Shown only while the popup is open.
    engine::Ref<engine::Transform> virtualCamera;
    engine::Ref<T> watchedPopup_;
    engine::GuardedEvent<engine::EventArgs>::Subscription willHide_ = 0;
};
