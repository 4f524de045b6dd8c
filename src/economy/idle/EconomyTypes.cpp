/*
 * Adds the economy's data assets and components to the global type registry in one call. Each
 * entry is a concrete type whose header is included above, so a new authored type needs both an
 * include and an entry.
 */
#include "economy/idle/EconomyTypes.h"

#include "economy/currency/CurrencyController.h"
#include "economy/currency/CurrencyData.h"
#include "economy/idle/IdleManager.h"
#include "economy/idle/LevelController.h"
#include "economy/idle/LevelModifierController.h"
#include "economy/idle/ProductController.h"
#include "economy/idle/StaticModifierController.h"
#include "economy/idle/TapToFastForward.h"
#include "economy/idle/UpgradeController.h"
#include "economy/idle/UpgradeData.h"
#include "economy/idle/UpgradeModifierController.h"
#include "economy/idle/VisualLevelController.h"
#include "economy/idle/VisualUpgradeController.h"
#include "platform/data/Reflection.h"

void RegisterEconomyTypes() {
    auto& registry = engine::TypeRegistry::Global();
    // Its Reflect lists only the base: the mirrored balance and the resolved component are runtime
    // state, not authored fields.
    registry.Add<IdleFramework::CurrencyData>();
    registry.Add<IdleFramework::UpgradeData>();
    // Its Reflect names IdleEntityController as base, where id and prefix are declared; that base
    // has no entry of its own here.
    registry.Add<IdleFramework::CurrencyController>();
    registry.Add<IdleFramework::IdleManager>();
    registry.Add<IdleFramework::TapToFastForward>();
    registry.Add<IdleFramework::LevelController>();
    registry.Add<IdleFramework::LevelModifierController>();
    registry.Add<IdleFramework::StaticModifierController>();
    registry.Add<IdleFramework::ProductController>();
    registry.Add<IdleFramework::UpgradeController>();
    registry.Add<IdleFramework::UpgradeModifierController>();
    registry.Add<IdleFramework::VisualLevelController>();
    registry.Add<IdleFramework::VisualUpgradeController>();
}
