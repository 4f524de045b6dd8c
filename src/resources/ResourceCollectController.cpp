/*
 * Hands an item to Treat if capacity allows; Generate mode destroys it only afterwards, as Treat
 * takes it by reference.
 */
#include "resources/ResourceCollectController.h"

bool ResourceCollectController::TryCollect(ResourceController* resource) {
    if (resource == nullptr || !CanCollect()) return false;
    Treat(*resource);
    if (behaviour == CollectBehaviourType::Generate) GetWorld().Destroy(resource->GetSceneObject());
    return true;
}
