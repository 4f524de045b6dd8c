#include "combat/WeaponControlller.h"

#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/object/SceneObject.h"

void WeaponControlller::Update() {
    if (isProjectile) return;
    const GameManager* manager = GameManager::Instance();
    const PlayerController* player = manager != nullptr ? manager->player.Get() : nullptr;
    if (player != nullptr && player->IsAlive()) return;
    // Every frame while dead, as the vehicle does with its own trigger.
    if (auto* animator = GetSceneObject().GetComponent<engine::Animator>()) animator->SetTrigger("Dead");
}
