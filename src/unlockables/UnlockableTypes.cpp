/*
 * Hands the component types of this folder to the global type registry in one call. The types not
 * included by name, such as TileController, arrive through the headers of the types that use them.
 */
#include "unlockables/UnlockableTypes.h"

#include "platform/data/Reflection.h"
#include "unlockables/CostProxyPayController.h"
#include "unlockables/CostProxyUIController.h"
#include "unlockables/TileCollisionController.h"
#include "unlockables/TileFeatureController.h"
#include "unlockables/TileUnlockInteractionTrigger.h"
#include "unlockables/UnlockableFeatureController.h"
#include "unlockables/UnlockableUIController.h"
#include "unlockables/UnlockableUnlockController.h"
#include "unlockables/UpgradeCostProxyController.h"

// A new component here needs its own line. UnlockableController is added ahead of TileController,
// which names it as its base.
void RegisterUnlockableTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<CostProxyController>();
    registry.Add<UpgradeCostProxyController>();
    registry.Add<CostProxyPayController>();
    registry.Add<CostProxyUIController>();
    registry.Add<UnlockableController>();
    registry.Add<UnlockableFeatureController>();
    registry.Add<UnlockableUIController>();
    registry.Add<UnlockableUnlockController>();
    registry.Add<TileController>();
    registry.Add<TileCollisionController>();
    registry.Add<TileFeatureController>();
    registry.Add<TileUnlockInteractionTrigger>();
}
