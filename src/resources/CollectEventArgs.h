#pragma once

#include "platform/object/GuardedEvent.h"

class CollectibleController;

/// Names the collectible an event is about.
struct CollectEventArgs : engine::EventArgs {
    explicit CollectEventArgs(CollectibleController* collectible) : collectible(collectible) {}
    CollectibleController* const collectible;
};
