/*
 * Enters the combat components, among them the coin balance, the enemies with their states and the
 * power displays, into the engine's global type registry. One call does the whole list and keeps
 * no state of its own. Each Add names its class as a template argument, so a component needs both
 * its header above and its line in the list.
 */
#include "combat/CombatTypes.h"

#include "combat/BossFightController.h"
#include "combat/BossHurtController.h"
#include "combat/BulletMovement.h"
#include "combat/BulletSpawn.h"
#include "combat/CoinManager.h"
#include "combat/DamageableCharacter.h"
#include "combat/EnemyBaseState.h"
#include "combat/EnemyController.h"
#include "combat/EnemyPowerExchangeController.h"
#include "combat/PowerBossUIController.h"
#include "combat/PowerEnemyUIController.h"
#include "combat/PowerStoneUIController.h"
#include "combat/PowerUIController.h"
#include "combat/ProjectileShooterController.h"
#include "combat/RagdollActivator.h"
#include "combat/RagdollController.h"
#include "combat/StoreController.h"
#include "combat/WeaponButton.h"
#include "combat/WeaponControlller.h"
#include "platform/data/Reflection.h"

void RegisterCombatTypes() {
    // Bound by reference, so that the types go into the one shared registry and not into a copy.
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<CoinManager>();
    registry.Add<DamageableCharacter>();
    registry.Add<RagdollController>();
    registry.Add<RagdollActivator>();
    registry.Add<RunnerBuilder::EnemyController>();
    // The base state goes in ahead of the idle, attack and dead states, whose Reflect functions
    // name it as their base.
    registry.Add<RunnerBuilder::EnemyBaseState>();
    registry.Add<RunnerBuilder::EnemyIdleState>();
    registry.Add<RunnerBuilder::EnemyAttackState>();
    registry.Add<RunnerBuilder::EnemyDeadState>();
    registry.Add<RunnerBuilder::EnemyPowerExchangeController>();
    registry.Add<PowerUIController>();
    registry.Add<PowerEnemyUIController>();
    registry.Add<PowerStoneUIController>();
    registry.Add<WeaponControlller>();
    registry.Add<BossHurtController>();
    registry.Add<BossFightController>();
    registry.Add<PowerBossUIController>();
    registry.Add<ProjectileShooterAnimationController>();
    registry.Add<ProjectileShooterController>();
    registry.Add<BulletMovement>();
    registry.Add<BulletSpawn>();
    registry.Add<StoreController>();
    registry.Add<WeaponButton>();
}
