/*
 * Finds the scene's directory with a world search, repeated only while none is remembered or the
 * remembered one is gone.
 */
#include "economy/currency/CurrencyDirectory.h"

#include "platform/object/World.h"

namespace IdleFramework {

CurrencyDirectory* CurrencyDirectory::Current() {
    if (!current) {
        engine::World* world = engine::World::Current();
        current = world != nullptr ? world->FindObjectOfType<CurrencyDirectory>() : nullptr;
    }
    return current.Get();
}

}  // namespace IdleFramework
