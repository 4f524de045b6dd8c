/*
 * Searches the current world for a purchase announcer, giving null without a world.
 */
#include "runner/PurchaseAnnouncer.h"

#include "platform/object/World.h"

PurchaseAnnouncer* PurchaseAnnouncer::Find() {
    engine::World* world = engine::World::Current();
    return world != nullptr ? world->FindObjectOfType<PurchaseAnnouncer>() : nullptr;
}
