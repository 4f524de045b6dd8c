/*
 * Connects the pause buttons to their actions and controls the game through the time scale. Start
 * adds the click listeners and sets time running; Pause and Resume then switch the scale between 0
 * and 1 and toggle the screen. The two run in mirrored order, so listeners of both events are
 * called while time still runs. Retry and Exit leave the scale as it is.
 */
#include "core/PauseController.h"

#include "core/GameLevelsController.h"
#include "core/ObjectExtensions.h"
#include "platform/object/World.h"

void PauseController::Reflect(engine::TypeBuilder<PauseController>& type) {
    type.Field("pauseBtn", &PauseController::pauseBtn)
        .Field("resumeBtn", &PauseController::resumeBtn)
        .Field("retryBtn", &PauseController::retryBtn)
        .Field("exitBtn", &PauseController::exitBtn)
        .Field("pauseScreen", &PauseController::pauseScreen)
        .Method("Pause", &PauseController::Pause)
        .Method("Resume", &PauseController::Resume)
        .Method("Retry", &PauseController::Retry)
        .Method("Exit", &PauseController::Exit);
}

void PauseController::Start() {
    const engine::Ref<PauseController> self(this);
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (PauseController::*action)()) {
        if (!button) return;
        // The listener holds a Ref instead of a bare pointer, so a click after this controller is
        // gone does nothing.
        button->onClick.AddListener([self, action] {
            if (PauseController* controller = self.Get()) (controller->*action)();
        });
    };
    bind(pauseBtn, &PauseController::Pause);
    bind(resumeBtn, &PauseController::Resume);
    bind(retryBtn, &PauseController::Retry);
    bind(exitBtn, &PauseController::Exit);
    // A scene reloaded from the paused state runs again.
    GetWorld().GetTime().timeScale = 1;
}

void PauseController::Pause() {
    // Listeners run before the screen appears and the scale drops to 0.
    OnPause.Invoke();
    if (pauseScreen) ObjectExtensions::ToggleActive(*pauseScreen, true);
    GetWorld().GetTime().timeScale = 0;
}

void PauseController::Resume() {
    GetWorld().GetTime().timeScale = 1;
    if (pauseScreen) ObjectExtensions::ToggleActive(*pauseScreen, false);
    // Raised last, so listeners find the screen hidden and time running.
    OnResume.Invoke();
}

void PauseController::Retry() {
    if (GameLevelsController* levels = GameLevelsController::Instance()) levels->Reload();
}

void PauseController::Exit() { GetWorld().GetApplication().Quit(); }
