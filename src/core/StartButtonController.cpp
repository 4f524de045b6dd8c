/*
 * Turns a click on the start button into the game start event, then hides the button; without a
 * button it does nothing.
 */
#include "core/StartButtonController.h"

#include "core/GameManager.h"

void StartButtonController::Start() {
    if (!startBtn) return;
    startBtn->onClick.AddListener([self = engine::Ref<StartButtonController>(this)] {
        if (StartButtonController* controller = self.Get()) controller->StartGame();
    });
}

void StartButtonController::StartGame() {
    // Start listeners run while the button is still active.
    if (GameManager* manager = GameManager::Instance()) manager->OnGameStart.Invoke();
    startBtn->GetSceneObject().SetActive(false);
}
