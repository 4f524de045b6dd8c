/*
 * Ends the run once: a scene with a purchase announcer goes into the fight, any other is won on
 * the spot.
 */
#include "runner/FinishLine.h"

#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "runner/PurchaseAnnouncer.h"

void FinishLine::Reached() {
    GameManager* manager = GameManager::Instance();
    if (reached_ || manager == nullptr) return;
    if (manager->player && !manager->player->IsAlive()) return;
    // Set only after the checks, so a call with no manager or a dead player does not use up the
    // line.
    reached_ = true;
    if (PurchaseAnnouncer::Find() != nullptr) {
        StartFight();
    } else {
        manager->OnGameWon.Invoke();
    }
}

void FinishLine::StartFight() {
    GameManager* manager = GameManager::Instance();
    // Set before the event, so its listeners already see the fight as on.
    manager->isfighting = true;
    manager->OnFightStart.Invoke();
    if (PlayerController* player = manager->player.Get()) {
        glm::vec3 position = player->GetTransform().Position();
        position.x = 0;
        player->GetTransform().SetPosition(position);
    }
    // Stands in for the boss: starting the fight wins it.
    manager->OnFightHasStarted.Add([] {
        if (GameManager* game = GameManager::Instance()) game->OnGameWon.Invoke();
    });
}
