#pragma once

#include <functional>
#include <string_view>

#include "platform/object/SceneObject.h"

/// Helpers on scene objects that nearly every component uses to show, hide, clear and look up objects.
class ObjectExtensions {
public:
    /// Sets the object's own active flag; false when it already had that value.
    static bool ToggleActive(engine::SceneObject& object, bool active);
    static bool ToggleActive(engine::Component& component, bool active);

    /// Detaches and destroys every child (deferred while playing, at once in edit-time tools).
    static void DestroyChildren(engine::Transform& transform);
    /// The same; while playing, `beforeDestroy` sees each child after it is detached and before it is destroyed.
    static void DestroyChildren(engine::Transform& transform,
                                const std::function<void(engine::Transform&)>& beforeDestroy);

    /// The T on the child found by name or slash path below the transform; null when either is missing. `deep` is
    /// accepted for callers that pass it and does not change the result.
    template <class T>
    static T* FindObject(const engine::Transform& transform, std::string_view name, bool deep = false) {
        (void)deep;
        engine::Transform* child = transform.Find(name);
        return child != nullptr ? child->GetSceneObject().GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* FindObject(const engine::Component& component, std::string_view name, bool deep = false) {
        return FindObject<T>(component.GetTransform(), name, deep);
    }
    template <class T>
    static T* FindObject(const engine::SceneObject& object, std::string_view name, bool deep = false) {
        return FindObject<T>(object.GetTransform(), name, deep);
    }
};
