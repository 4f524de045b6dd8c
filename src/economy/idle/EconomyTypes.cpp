#include "economy/idle/EconomyTypes.h"

#include "economy/currency/CurrencyController.h"
#include "economy/currency/CurrencyData.h"
#include "economy/idle/IdleManager.h"
#include "economy/idle/TapToFastForward.h"
#include "economy/idle/UpgradeData.h"
#include "platform/data/Reflection.h"

void RegisterEconomyTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<IdleFramework::CurrencyData>();
    registry.Add<IdleFramework::UpgradeData>();
    registry.Add<IdleFramework::CurrencyController>();
    registry.Add<IdleFramework::IdleManager>();
    registry.Add<IdleFramework::TapToFastForward>();
}
