#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/Input.h"
#include "platform/object/Layers.h"
#include "platform/object/Ref.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRaycastResult.h"

/// Whether a screen point lies over UI, so that taps on buttons are not taken as taps on the world. Reads the
/// current world's UI event system; main thread only.
class GuiRaycast {
public:
    /// The current pointer position is over UI on the layer named "UI".
    static bool PointerOverGui();
    /// Only x and y are read.
    static bool PointOverGui(glm::vec3 screenPosition);
    static bool PointOverGui(glm::vec2 screenPosition, engine::LayerMask layerMask);

private:
    /// The pointer record the queries reuse, bound to the event system it was made for.
    struct PointerEventData {
        engine::Ref<engine::EventSystem> eventSystem;
        engine::ScreenPoint position;
    };

    static engine::LayerMask UiLayerMask();
    /// The UI elements under the point on the layers of the mask; empty, with a logged error, when the scene has no
    /// UI event system.
    static const std::vector<engine::UiRaycastResult>& RaycastGui(glm::vec2 screenPosition,
                                                                  engine::LayerMask layerMask);
    static engine::EventSystem* FindEventSystem();

    static std::vector<engine::UiRaycastResult> tempRaycastResults;
    static std::optional<PointerEventData> tempPointerEventData;
    static engine::Ref<engine::EventSystem> tempEventSystem;
};
