#include "runner/FinishLine.h"

#include "core/GameManager.h"
#include "core/PlayerController.h"

void FinishLine::Reached() {
    GameManager* manager = GameManager::Instance();
    if (reached_ || manager == nullptr) return;
    if (manager->player && !manager->player->IsAlive()) return;
    reached_ = true;
    manager->OnGameWon.Invoke();
}
