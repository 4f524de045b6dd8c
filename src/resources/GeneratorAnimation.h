#pragma once

#include "platform/object/DataAsset.h"
#include "platform/object/Transform.h"
#include "platform/promise/Promise.h"

/// What one generated item's animation works on.
struct GeneratorAnimationData {
    /// The created item.
    engine::Transform* target = nullptr;
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
};

/// Carries one generated item from its source to its destination.
class GeneratorAnimation : public engine::DataAsset {
  public:
    /// Resolves once the item has arrived.
    virtual engine::Promise<> Animate(const GeneratorAnimationData& data) = 0;
};
