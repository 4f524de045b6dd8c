/*
 * Works out UI rectangles from anchors, pivot and offsets, and keeps references to the other UI
 * parts on the same object. A rectangle is computed on each request by recursing through the
 * parents up to a root canvas. Parts call back on creation to renew the references, and enabling
 * or disabling the element queues its parent's layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/object/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

// The pivot sits at the same fraction of the anchor span as of the rectangle, moved by anchoredPosition.
Rect RectTransform::RectInside(const Rect& parent) const {
    // With a parent 200 wide at x 0, anchors at 0 and 1, sizeDelta -20, pivot 0.5 and no offset,
    // the span is 200, the width 180 and the left edge 0 + 100 - 90 = 10.
    const glm::vec2 extent(parent.width, parent.height);
    const glm::vec2 lower = parent.Min() + anchorMin * extent;
    const glm::vec2 span = (anchorMax - anchorMin) * extent;
    const glm::vec2 size = span + sizeDelta;
    const glm::vec2 min = lower + span * pivot + anchoredPosition - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
    // The root canvas ends the recursion with its own rectangle; the anchors on that object are
    // not read here.
    if (const Canvas* canvas = GetCanvas(); canvas != nullptr && canvas->IsRootCanvas()) {
        return canvas->RootRect();
    }
    const RectTransform* parent = ParentRect();
    return RectInside(parent != nullptr ? parent->CanvasRect() : Rect{});
}

Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = GetRootCanvas();
    return canvas != nullptr ? canvas->ToScreen(CanvasRect()) : Rect{};
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        // The walk goes on past each canvas it finds, so the last one stored is the top-most.
        if (auto* canvas = at->GetSceneObject().GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

// Looks at the direct parent only: a plain object in between gives null, and CanvasRect then
// measures against an empty rectangle.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::Size() const {
    // Equal anchors have no span, which saves the climb through the parents.
    if (anchorMin == anchorMax) return sizeDelta;
    const Rect own = CanvasRect();
    return {own.width, own.height};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Rect parentRect = parent != nullptr ? parent->CanvasRect() : Rect{};
    const int i = Index(axis);
    const float parentSize = i == 0 ? parentRect.width : parentRect.height;
    // For a size of 150 with anchors 0 and 0.5 in a parent 200 wide, the span covers 100 and
    // sizeDelta becomes 50.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize;
}

Graphic* RectTransform::GetGraphic() const {
    return graphic_.Get();
}

CanvasGroup* RectTransform::GetCanvasGroup() const {
    return canvasGroup_.Get();
}

Canvas* RectTransform::GetCanvas() const {
    return canvas_.Get();
}

LayoutGroup* RectTransform::GetLayoutGroup() const {
    return layoutGroup_.Get();
}

LayoutElement* RectTransform::GetLayoutElement() const {
    return layoutElement_.Get();
}

LayoutSelfController* RectTransform::GetLayoutSelfController() const {
    return layoutSelfController_.Get();
}

void RectTransform::RefreshPartsOf(const Component& part) {
    // Without a RectTransform nothing happens; one that is added later finds the parts in its own
    // Awake.
    if (auto* rect = part.GetComponent<RectTransform>()) rect->FindParts();
}

void RectTransform::FindParts() {
    graphic_ = GetComponent<Graphic>();
    canvasGroup_ = GetComponent<CanvasGroup>();
    canvas_ = GetComponent<Canvas>();
    layoutGroup_ = GetComponent<LayoutGroup>();
    layoutElement_ = GetComponent<LayoutElement>();
    layoutSelfController_ = GetComponent<LayoutSelfController>();
}

void RectTransform::Awake() {
    FindParts();
}

void RectTransform::OnEnable() {
    LayoutRebuilder::MarkParentLayout(*this);
}

void RectTransform::OnDisable() {
    LayoutRebuilder::MarkParentLayout(*this);
}

}  // namespace engine
