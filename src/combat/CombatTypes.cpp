#include "combat/CombatTypes.h"

#include "combat/CoinManager.h"
#include "combat/DamageableCharacter.h"
#include "combat/RagdollActivator.h"
#include "combat/RagdollController.h"
#include "platform/data/Reflection.h"

void RegisterCombatTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<CoinManager>();
    registry.Add<DamageableCharacter>();
    registry.Add<RagdollController>();
    registry.Add<RagdollActivator>();
}
