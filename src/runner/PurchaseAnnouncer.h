#pragma once

#include "platform/object/CallbackList.h"

/// The shop as the runner's components see it: the place where a purchase is announced. The shop lives in a
/// library above the runner and reaches the vehicle's stacks and the brick counter through this interface.
class PurchaseAnnouncer {
  public:
    virtual ~PurchaseAnnouncer() = default;
    /// Raised once the offers are locked after a purchase.
    virtual engine::CallbackList& PurchaseDone() = 0;
    /// The first one the scene-wide search finds, or null when the scene has no shop.
    static PurchaseAnnouncer* Find();
};
