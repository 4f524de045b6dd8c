#include "yard/YardTypes.h"

#include "platform/data/Reflection.h"
#include "yard/CollectibleSpawner.h"
#include "yard/CurrencyCounter.h"
#include "yard/MotorSwitchKeys.h"
#include "yard/SellZoneController.h"
#include "yard/ShopPopup.h"
#include "yard/TrainingDummy.h"
#include "yard/UpgradeBuyZone.h"

void RegisterYardTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<CollectibleSpawner>();
    registry.Add<SellZoneController>();
    registry.Add<CurrencyCounter>();
    registry.Add<MotorSwitchKeys>();
    registry.Add<ShopPopup>();
    registry.Add<ShopPopupTrigger>();
    registry.Add<TrainingDummy>();
    registry.Add<UpgradeBuyZone>();
}
