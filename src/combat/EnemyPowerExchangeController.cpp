/*
 * Settles the meeting of an enemy and the player by moving power between them. An ordinary enemy
 * is settled when the interaction begins, the boss only when its attack animation reports that it
 * is done. Start must find the enemy's animation component for that report to arrive, and
 * OnDestroy drops the subscription.
 */
#include "combat/EnemyPowerExchangeController.h"

#include "combat/EnemyController.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "runner/VehicleController.h"

namespace RunnerBuilder {

void EnemyPowerExchangeController::Start() {
    TimerInteractionController::Start();
    enemy = GetComponent<EnemyController>();
    GameManager* manager = GameManager::Instance();
    player = manager != nullptr ? manager->player.Get() : nullptr;
    CharacterAnimationController* relay = enemy ? enemy->animation.Get() : nullptr;
    if (relay == nullptr) {
        engine::Log::Error("power exchange '{}' has no enemy with an animation to settle with", Name());
        return;
    }
    // Remembers the component subscribed to, so that OnDestroy unsubscribes from that same one.
    attackSource = relay;
    attackDone =
        relay->OnAttackDone.Subscribe([this](engine::Object* sender, const engine::EventArgs& arguments) {
            Animation_OnAttackDone(sender, arguments);
        });
}

void EnemyPowerExchangeController::OnDestroy() {
    // The animation component may outlive this one; its event must not call into a destroyed exchange.
    if (CharacterAnimationController* relay = attackSource.Get()) relay->OnAttackDone.Unsubscribe(attackDone);
    TimerInteractionController::OnDestroy();
}

bool EnemyPowerExchangeController::BothAlive() const {
    // The two references are tested first, because either object may be gone by the time an attack
    // ends.
    return enemy && player && enemy->IsAlive() && player->Power() > 0;
}

void EnemyPowerExchangeController::OnInteractionBegin() {
    TimerInteractionController::OnInteractionBegin();
    EnemyController* self = enemy.Get();
    PlayerController* target = player.Get();
    if (self == nullptr || target == nullptr) return;
    if (!self->IsBoss()) {
        // Equal powers count as a win for the player, the same rule that ExchangePower applies.
        if (target->Power() >= self->Power()) {
            if (BothAlive()) ExchangePower();
        } else {
            ExchangePower();
        }
    }
    if (engine::Animator* animator = self->Animator()) animator->SetTrigger("Attack");
    // Makes EnemyAttackState hold the enemy in place until Animation_OnAttackDone clears the flag.
    self->isAttacking = true;
}

void EnemyPowerExchangeController::Animation_OnAttackDone(engine::Object* /*sender*/,
                                                          const engine::EventArgs& /*arguments*/) {
    // An ordinary enemy spent at the start has power 0, so it is not settled twice.
    if (BothAlive()) ExchangePower();
    if (EnemyController* self = enemy.Get()) self->isAttacking = false;
}

// Needs both references to be set, which its callers check beforehand.
void EnemyPowerExchangeController::ExchangePower() {
    EnemyController& self = *enemy;
    PlayerController& target = *player;
    if (self.IsBoss()) {
        target.AddPower(-target.Power());
        HitPlayer();
        if (engine::Animator* animator = self.Animator()) animator->SetTrigger("Win");
        return;
    }
    const float enemyPower = self.Power();
    if (enemyPower <= target.Power()) {
        // An enemy of 5 meeting a player of 8 adds 5 to the player and is then emptied below.
        target.AddPower(enemyPower);
    } else {
        // An enemy of 10 meeting a player of 6 costs the player 5, half the enemy's power.
        target.AddPower(-0.5f * enemyPower);
        HitPlayer();
        // If that loss kills the player, the enemy keeps its power.
        if (!target.IsAlive()) return;
    }
    self.AddPower(-self.Power());
}

void EnemyPowerExchangeController::HitPlayer() {
    // The cast yields null for a missing player as well as for one that is no vehicle. Only the
    // enemy's x is passed on.
    if (auto* vehicle = dynamic_cast<VehicleController*>(player.Get()))
        vehicle->HitFx({GetTransform().Position().x, 0, 0});
}

}  // namespace RunnerBuilder
