#pragma once

namespace engine {

class Graphic;
class SceneObject;

/// One UI element under a screen point. The pointers are valid until the end of the frame that asked.
struct UiRaycastResult {
    SceneObject* sceneObject = nullptr;
    Graphic* graphic = nullptr;
    /// The scene object's layer.
    int layer = 0;
    /// The sorting order of the canvas the element is on.
    int sortingOrder = 0;
};

}  // namespace engine
