/*
 * Adds the ten component types of the demo yard to the process-wide type registry, one `Add` call
 * for each. The registration happens when `RegisterYardTypes` is called, not by static
 * initialisation, so a caller has to invoke it.
 */
#include "yard/YardTypes.h"

#include "platform/data/Reflection.h"
#include "yard/BannerQueue.h"
#include "yard/CollectibleSpawner.h"
#include "yard/CurrencyCounter.h"
#include "yard/FormationMember.h"
#include "yard/MotorSwitchKeys.h"
#include "yard/MovingPlatform.h"
#include "yard/SellZoneController.h"
#include "yard/ShopPopup.h"
#include "yard/TrainingDummy.h"

void RegisterYardTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<BannerQueue>();
    registry.Add<CollectibleSpawner>();
    registry.Add<SellZoneController>();
    registry.Add<CurrencyCounter>();
    registry.Add<FormationMember>();
    registry.Add<MotorSwitchKeys>();
    registry.Add<MovingPlatform>();
    registry.Add<ShopPopup>();
    registry.Add<ShopPopupTrigger>();
    registry.Add<TrainingDummy>();
}
