#include "resources/CollectibleGenerator.h"

CollectibleController* CollectibleGenerator::GetInstance(GeneratorData& data) {
    CollectibleController* collectible = GeneratorController::GetInstance(data);
    if (collectible == nullptr) return nullptr;
    if (ResourceController* resource = collectible->resource.Get()) {
        resource->SetAmount(data.amount);
    } else {
        // Still made: it lies there, but nothing it carries could be credited.
        engine::Log::Error("{}: the generated collectible has no resource item to carry its amount", Name());
    }
    return collectible;
}
