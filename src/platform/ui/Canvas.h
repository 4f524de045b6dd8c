#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiRaycastResult.h"

namespace engine {

enum class RenderMode {
    /// Drawn over everything in screen pixels, sized to the screen (scaled by a CanvasScaler when there is
    /// one).
    ScreenSpaceOverlay,
    /// A rectangle in the world, placed by the object's Transform and seen through a camera.
    WorldSpace,
};

}  // namespace engine

template <>
struct engine::EnumReflection<engine::RenderMode> {
    static constexpr std::array members{
        EnumMember<RenderMode>{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        EnumMember<RenderMode>{RenderMode::WorldSpace, "WorldSpace"}};
};

namespace engine {

/// The root of a tree of UI elements: it decides how canvas units reach the screen, draws the tree and tests
/// hits on it. A Canvas below another canvas adds nothing; the top-most one owns the tree.
class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Canvases of one render mode draw in increasing order, later over earlier; screen canvases always draw
    /// over world-space ones, which are drawn into the same screen layer after the 3D scene.
    int sortingOrder = 0;
    /// The camera a world-space canvas is seen through; unset means the main camera, searched for every
    /// frame.
    Ref<Camera> worldCamera;

    bool IsRootCanvas() const;
    /// Screen pixels per canvas unit of a screen canvas: its CanvasScaler's factor, 1 without one.
    float ScaleFactor() const;
    /// The canvas's own rectangle in canvas units: the whole screen for a screen canvas; for a world-space
    /// one the RectTransform's size placed by its pivot and anchoredPosition (the anchors have no parent to
    /// span).
    Rect RootRect() const;
    /// A rectangle in canvas units as screen pixels. World-space canvases give the bounding box of the
    /// projected corners, exact for a canvas that faces the camera; empty without a camera or with a corner
    /// behind it.
    Rect ToScreen(const Rect& canvasRect) const;

    /// Adds every visible graphic of the tree, parents before children, siblings in order.
    void Draw(Batch2D& batch) const;
    /// Adds the raycast targets under `screenPoint`, top-most first.
    void Raycast(glm::vec2 screenPoint, std::vector<UiRaycastResult>& out) const;

    /// Orders canvases that share a sorting order: the one enabled first draws first.
    uint64_t EnableSerial() const { return enableSerial_; }

    static void Reflect(TypeBuilder<Canvas>& type) {
        type.Field("renderMode", &Canvas::renderMode)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("worldCamera", &Canvas::worldCamera);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UiSystem;
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
