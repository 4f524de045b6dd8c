#pragma once

#include <glm/vec2.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/DrivenRectTransformTracker.h"
#include "platform/ui/LayoutSizes.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutElement;
class LayoutGroup;
class LayoutSelfController;

/// The 2D placement of a UI element inside its parent's rectangle. For UI the rectangle is the source of
/// truth: the scene object's Transform gives the hierarchy (parent, sibling order, active flags) and nothing
/// else; its position, rotation and scale are not read for elements under a canvas (only a world-space
/// canvas's own Transform places it in the world). Rectangles are worked out from the anchors on demand, so
/// they are never stale; only layout groups cache work and need a rebuild.
class RectTransform : public Component {
  public:
    /// Where the lower-left and upper-right corners attach, as fractions of the parent's rectangle.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle (as fractions of its size) that anchoredPosition places.
    glm::vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchor point, in canvas units.
    glm::vec2 anchoredPosition{0, 0};
    /// Size beyond the span of the anchors (the whole size when both anchors are one point).
    glm::vec2 sizeDelta{100, 100};

    /// The rectangle these values give inside `parent`, in the parent's units.
    Rect RectInside(const Rect& parent) const;
    /// The rectangle in its root canvas's units: reference pixels on a scaled screen canvas, the canvas plane
    /// on a world-space one.
    Rect CanvasRect() const;
    /// The rectangle in screen pixels (origin bottom-left, y up); empty off any canvas, and on a world-space
    /// canvas without a camera that sees it.
    Rect ScreenRect() const;
    /// The top-most canvas on this object or above it; null when there is none.
    Canvas* GetRootCanvas() const;
    /// The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;
    /// The size; the parent's rectangle is read only along an axis whose anchors are apart.
    glm::vec2 Size() const;
    /// Sets sizeDelta so the size along `axis` becomes `size` with the anchors as they are.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The element's parts on the same object, kept here so that drawing, hit tests and layout need no search.
    Graphic* GetGraphic() const;
    CanvasGroup* GetCanvasGroup() const;
    Canvas* GetCanvas() const;
    LayoutGroup* GetLayoutGroup() const;
    LayoutElement* GetLayoutElement() const;
    LayoutSelfController* GetLayoutSelfController() const;
    /// The properties a component sets by itself (DrivenRectTransformTracker), and that component.
    DrivenTransformProperties Driven() const { return driven_; }
    const Object* DrivenBy() const { return drivenBy_.Get(); }
    void SetDriven(Ref<const Object> driver, DrivenTransformProperties properties) {
        drivenBy_ = driver;
        driven_ = properties;
    }

    /// Called by each part when it is created, so that the parts are found whatever order they were added in.
    static void RefreshPartsOf(const Component& part);

    static void Reflect(TypeBuilder<RectTransform>& type) {
        type.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void FindParts();

    Ref<Graphic> graphic_;
    Ref<CanvasGroup> canvasGroup_;
    Ref<Canvas> canvas_;
    Ref<LayoutGroup> layoutGroup_;
    Ref<LayoutElement> layoutElement_;
    Ref<LayoutSelfController> layoutSelfController_;
    Ref<const Object> drivenBy_;
    DrivenTransformProperties driven_ = DrivenTransformProperties::None;
};

}  // namespace engine
