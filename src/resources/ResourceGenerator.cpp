/*
 * Passes on what the base generator returns, setting the amount only when that is not null.
 */
#include "resources/ResourceGenerator.h"

ResourceController* ResourceGenerator::GetInstance(GeneratorData& data) {
    ResourceController* item = GeneratorController::GetInstance(data);
    if (item != nullptr) item->SetAmount(data.amount);
    return item;
}
