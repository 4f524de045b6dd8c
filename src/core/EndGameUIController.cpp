/*
 * Hides both result panels at the start, then shows one when the game manager announces a loss or
 * a win. The buttons hand over to the level controller, which reloads the scene. All of this is
 * wired once in Start.
 */
#include "core/EndGameUIController.h"

#include "core/GameLevelsController.h"
#include "core/GameManager.h"
#include "core/ObjectExtensions.h"

void EndGameUIController::Reflect(engine::TypeBuilder<EndGameUIController>& type) {
    type.Field("fail", &EndGameUIController::fail)
        .Field("completed", &EndGameUIController::completed)
        .Field("retryBtn", &EndGameUIController::retryBtn)
        .Field("nextBtn", &EndGameUIController::nextBtn)
        .Method("ActivateFail", &EndGameUIController::ActivateFail)
        .Method("ActivateCompleted", &EndGameUIController::ActivateCompleted);
}

void EndGameUIController::Start() {
    if (completed) ObjectExtensions::ToggleActive(*completed, false);
    if (fail) ObjectExtensions::ToggleActive(*fail, false);
    // The callbacks are stored in the manager's lists, so they hold a reference that is tested on
    // each call instead of a bare pointer to this screen.
    const engine::Ref<EndGameUIController> self(this);
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnGameLost += [self] {
            if (EndGameUIController* screen = self.Get()) screen->ActivateFail();
        };
        manager->OnGameWon += [self] {
            if (EndGameUIController* screen = self.Get()) screen->ActivateCompleted();
        };
    }
    GameLevelsController* levels = GameLevelsController::Instance();
    // The win and loss callbacks are already in place here, so without a level controller the
    // panels still appear and only the buttons do nothing.
    if (levels == nullptr) return;
    const engine::Ref<GameLevelsController> controller(levels);
    if (retryBtn) {
        retryBtn->onClick.AddListener([controller] {
            if (controller) controller->LoseGameLevel();
        });
    }
    if (nextBtn) {
        nextBtn->onClick.AddListener([controller] {
            if (controller) controller->CompleteGameLevel();
        });
    }
}

void EndGameUIController::ActivateFail() {
    if (fail) ObjectExtensions::ToggleActive(*fail, true);
}

void EndGameUIController::ActivateCompleted() {
    if (completed) ObjectExtensions::ToggleActive(*completed, true);
}
