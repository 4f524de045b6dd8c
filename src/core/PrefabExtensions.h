#pragma once

#include "platform/object/SceneObject.h"

/// Editor questions about object templates; a running game has no templates open, so both answer false.
class PrefabExtensions {
public:
    static bool IsPrefab(const engine::Component&) { return false; }
    static bool IsAnyPrefabInstanceRoot(const engine::SceneObject&) { return false; }
};
