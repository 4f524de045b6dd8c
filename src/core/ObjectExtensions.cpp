/*
 * Switches objects on and off and empties a transform of its children. The short overloads forward
 * to the full ones, so the rules sit in one place each.
 */
#include "core/ObjectExtensions.h"

#include "platform/object/World.h"

bool ObjectExtensions::ToggleActive(engine::SceneObject& object, bool active) {
    // Skipping the call when nothing changes lets callers use the result to react to real switches
    // only.
    if (object.ActiveSelf() == active) return false;
    object.SetActive(active);
    return true;
}

bool ObjectExtensions::ToggleActive(engine::Component& component, bool active) {
    return ToggleActive(component.GetSceneObject(), active);
}

void ObjectExtensions::DestroyChildren(engine::Transform& transform) { DestroyChildren(transform, nullptr); }

void ObjectExtensions::DestroyChildren(engine::Transform& transform,
                                       const std::function<void(engine::Transform&)>& beforeDestroy) {
    engine::World& world = transform.GetWorld();
    const bool playing = world.GetApplication().isPlaying;
    // Detaching first is what ends the loop: a deferred destruction leaves the child in place until the flush.
    while (transform.ChildCount() > 0) {
        engine::Transform& child = transform.GetChild(0);
        child.SetParent(nullptr, false);
        // Outside play the child is destroyed at once and beforeDestroy is not called, even when
        // one was passed.
        if (!playing) {
            world.DestroyImmediate(child.GetSceneObject());
            continue;
        }
        if (beforeDestroy) beforeDestroy(child);
        world.Destroy(child.GetSceneObject());
    }
}
