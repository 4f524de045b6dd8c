#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/UiRaycastResult.h"

namespace engine {

class Selectable;
class World;

/// Turns the pointer into presses, drags and clicks on the UI, and tells world input whether the pointer is
/// on the UI. The one enabled last is current and the only one that reads the pointer. Its every-frame step
/// runs before the game's (execution order −1000), so game code in the same frame already sees where a press
/// landed.
class EventSystem : public Component {
  public:
    static constexpr int kExecutionOrder = -1000;

    /// The current event system of the world, or null.
    static EventSystem* Current(World& world);

    /// Replaces `out` with the UI elements under the point, top-most first: raycast targets on active objects
    /// that every canvas group above lets block raycasts; screen canvases before world-space ones.
    void RaycastAll(ScreenPoint screenPoint, std::vector<UiRaycastResult>& out) const;
    /// The pointer's last known position is over a UI element.
    bool IsPointerOverUI() const { return pointerOverUI_; }
    /// The press held now (or released this frame) landed on a UI element, so world input should ignore it.
    bool PointerDownWasOverUI() const { return pressOverUI_; }

    int ExecutionOrder() const override { return kExecutionOrder; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Press(glm::vec2 point);
    void Release();
    /// The nearest enabled selectable at or above the top-most hit.
    Selectable* SelectableUnderPointer() const;

    Ref<Selectable> pressed_;
    std::vector<UiRaycastResult> hits_;
    bool pointerOverUI_ = false;
    bool pressOverUI_ = false;
};

}  // namespace engine
