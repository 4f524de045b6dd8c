#include "combat/CombatTypes.h"

#include "combat/DamageableCharacter.h"
#include "combat/RagdollActivator.h"
#include "combat/RagdollController.h"
#include "combat/StoreController.h"
#include "combat/WeaponButton.h"
#include "platform/data/Reflection.h"

void RegisterCombatTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<DamageableCharacter>();
    registry.Add<RagdollController>();
    registry.Add<RagdollActivator>();
    registry.Add<StoreController>();
    registry.Add<WeaponButton>();
}
