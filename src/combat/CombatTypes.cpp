#include "combat/CombatTypes.h"

#include "combat/CoinManager.h"
#include "combat/DamageableCharacter.h"
#include "combat/EnemyBaseState.h"
#include "combat/EnemyController.h"
#include "combat/EnemyPowerExchangeController.h"
#include "combat/PowerEnemyUIController.h"
#include "combat/PowerUIController.h"
#include "combat/RagdollActivator.h"
#include "combat/RagdollController.h"
#include "platform/data/Reflection.h"

void RegisterCombatTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<CoinManager>();
    registry.Add<DamageableCharacter>();
    registry.Add<RagdollController>();
    registry.Add<RagdollActivator>();
    registry.Add<RunnerBuilder::EnemyController>();
    registry.Add<RunnerBuilder::EnemyBaseState>();
    registry.Add<RunnerBuilder::EnemyIdleState>();
    registry.Add<RunnerBuilder::EnemyAttackState>();
    registry.Add<RunnerBuilder::EnemyDeadState>();
    registry.Add<RunnerBuilder::EnemyPowerExchangeController>();
    registry.Add<PowerUIController>();
    registry.Add<PowerEnemyUIController>();
}
