#pragma once

#include "platform/object/Transform.h"
#include "resources/ResourceController.h"

/// How stacks hold their items in the scene: under a container while stacked, at the scene root once they
/// leave.
namespace StackParenting {

/// Makes the item a child of `container`, keeping its world pose; a missing container leaves it where it is.
inline void Attach(ResourceController& item, engine::Transform* container) {
    if (container != nullptr) item.GetTransform().SetParent(container, true);
}

/// Makes the item a root of its scene, keeping its world pose.
inline void Detach(ResourceController& item) {
    item.GetTransform().SetParent(nullptr, true);
}

}  // namespace StackParenting
