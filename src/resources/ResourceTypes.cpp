/*
 * Adds the component and asset types of the resource code to the one global type registry. The
 * list is written out by hand, so a new type needs both its include and its own line here.
 */
#include "resources/ResourceTypes.h"

#include "platform/data/Reflection.h"
#include "resources/AnimationQueueManager.h"
#include "resources/CollectibleCollectController.h"
#include "resources/CollectibleGenerator.h"
#include "resources/CollectibleLaunchAnimation.h"
#include "resources/CollectorController.h"
#include "resources/CurrencyCollectAnimation.h"
#include "resources/DisplayStackController.h"
#include "resources/MoneyStackController.h"
#include "resources/ResourceAntennaStackController.h"
#include "resources/ResourceCollectController.h"
#include "resources/ResourceLayeredStackController.h"
#include "resources/ResourceStackMaxIndicatorController.h"

void RegisterResourceTypes() {
    // Bound by reference, so the additions reach the shared registry and not a copy.
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<ResourceType>();
    registry.Add<ResourceController>();
    // Comes ahead of ResourceLayeredStackController, which names this type as its base in Reflect.
    registry.Add<ResourceStackController>();
    registry.Add<ResourceLayeredStackController>();
    registry.Add<ResourceAntennaStackController>();
    registry.Add<DisplayStackController>();
    registry.Add<MoneyStackController>();
    registry.Add<ResourceStackMaxIndicatorController>();
    registry.Add<AnimationQueueManager>();
    registry.Add<CollectibleController>();
    registry.Add<CollectibleTriggerController>();
    // Its reflected base, GeneratorController<ResourceController>, has no entry of its own in this
    // list.
    registry.Add<ResourceGenerator>();
    registry.Add<CollectibleGenerator>();
    registry.Add<CollectibleLaunchAnimation>();
    registry.Add<CurrencyCollectAnimation>();
    registry.Add<ResourceCollectController>();
    registry.Add<CollectibleCollectController>();
    registry.Add<CollectorController>();
}
