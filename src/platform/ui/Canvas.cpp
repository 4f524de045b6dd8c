/*
 * Walks the UI elements from a canvas down, either to add their graphics to a batch or to collect
 * the raycast targets under a point. Both walks start from RootRect, derive each child's rectangle
 * from its parent's in canvas units, and hand the combined effect of the canvas groups down by
 * value. A ScreenMapping made for the walk turns those rectangles into pixels, by a plain scale
 * for an overlay canvas or through a camera for a world-space one. Enabling a canvas registers it
 * with the UiSystem, and disabling takes it out again.
 */
#include "platform/ui/Canvas.h"

#include <limits>

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// How canvas units become screen pixels for one canvas; made once per walk so a world-space canvas finds its
// camera once.
class ScreenMapping {
  public:
    explicit ScreenMapping(const Canvas& canvas) {
        if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) {
            scale_ = canvas.ScaleFactor();
            return;
        }
        // A non-null placement_ is what tells Map that the canvas is in the world. The camera may
        // still be null, and then no rectangle maps.
        placement_ = &canvas.GetTransform();
        camera_ = canvas.worldCamera ? canvas.worldCamera.Get() : Camera::Main(canvas.GetWorld());
    }

    /// False when the rectangle cannot be seen.
    bool Map(const Rect& canvasRect, Rect& screen, float& pixelsPerUnit) const {
        if (placement_ == nullptr) {
            screen = {canvasRect.x * scale_, canvasRect.y * scale_, canvasRect.width * scale_,
                      canvasRect.height * scale_};
            pixelsPerUnit = scale_;
            return true;
        }
        return camera_ != nullptr && Project(canvasRect, screen, pixelsPerUnit);
    }

  private:
    bool Project(const Rect& canvasRect, Rect& screen, float& pixelsPerUnit) const {
        const glm::vec2 min = canvasRect.Min(), max = canvasRect.Max();
        // The bounds start at opposite extremes so that the first corner replaces both.
        glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const glm::vec2 corner : {min, glm::vec2(max.x, min.y), glm::vec2(min.x, max.y), max}) {
            const glm::vec3 point = camera_->WorldToScreenPoint(placement_->TransformPoint({corner, 0}));
            // One corner at zero or negative depth rejects the whole rectangle, even when the
            // other three are in front.
            if (point.z <= 0) return false;
            low = glm::min(low, glm::vec2(point));
            high = glm::max(high, glm::vec2(point));
        }
        screen = {low.x, low.y, high.x - low.x, high.y - low.y};
        // Height sets the scale, so 200 canvas units shown on 100 pixels give 0.5. A rectangle
        // without height uses its width, and one with neither gives 0 instead of dividing by zero.
        pixelsPerUnit = canvasRect.height > 0  ? screen.height / canvasRect.height
                        : canvasRect.width > 0 ? screen.width / canvasRect.width
                                               : 0;
        return true;
    }

    float scale_ = 1;
    const Transform* placement_ = nullptr;
    const Camera* camera_ = nullptr;
};

// A disabled group counts as absent, so the effect from above passes through unchanged.
GroupEffect EffectAt(const RectTransform& element, GroupEffect above) {
    const CanvasGroup* group = element.GetCanvasGroup();
    return group != nullptr && group->IsActiveAndEnabled() ? group->Combine(above) : above;
}

Graphic* ActiveGraphic(const RectTransform& element) {
    Graphic* graphic = element.GetGraphic();
    return graphic != nullptr && graphic->IsActiveAndEnabled() ? graphic : nullptr;
}

// Children that are UI elements of an active object, in sibling order.
template <class F>
void ForEachChild(const RectTransform& element, F&& visit, bool reversed = false) {
    const auto& children = element.GetTransform().Children();
    const size_t count = children.size();
    // The count is fixed before the loop, so the visitor must leave the child list as it is. With
    // three children the reversed order is 2, 1, 0.
    for (size_t i = 0; i < count; ++i) {
        const SceneObject& child = children[reversed ? count - 1 - i : i]->GetSceneObject();
        // Skipping an inactive child skips its whole subtree, because only the visitor descends
        // further.
        if (!child.ActiveInHierarchy()) continue;
        if (const auto* rect = child.GetComponent<RectTransform>()) visit(*rect);
    }
}

struct DrawWalk {
    const ScreenMapping& mapping;
    Batch2D& batch;

    void Visit(const RectTransform& element, const Rect& rect, GroupEffect above) const {
        const GroupEffect effect = EffectAt(element, above);
        GraphicDraw draw{rect, {}, 1, effect.alpha};
        // Map comes last in the condition, so the screen rectangle and scale are worked out only
        // for a graphic that is otherwise ready to draw.
        if (const Graphic* graphic = ActiveGraphic(element);
            graphic != nullptr && effect.alpha > 0 &&
            mapping.Map(rect, draw.screenRect, draw.pixelsPerUnit)) {
            graphic->Populate(batch, draw);
        }
        // The walk goes on below a hidden or fully transparent element, because a group further
        // down with ignoreParentGroups starts again from full opacity.
        ForEachChild(element,
                     [&](const RectTransform& child) { Visit(child, child.RectInside(rect), effect); });
    }
};

// Children are drawn over their parent and later siblings over earlier ones, so the walk runs backwards.
struct RaycastWalk {
    const ScreenMapping& mapping;
    glm::vec2 point;
    int sortingOrder;
    std::vector<UiRaycastResult>& out;

    void Visit(const RectTransform& element, const Rect& rect, GroupEffect above) const {
        const GroupEffect effect = EffectAt(element, above);
        // Children are visited before the element adds itself, which keeps the hits top-most
        // first: a parent P with children A and then B yields B, A, P.
        ForEachChild(
            element, [&](const RectTransform& child) { Visit(child, child.RectInside(rect), effect); }, true);
        Graphic* graphic = ActiveGraphic(element);
        // Opacity is not tested here, so a graphic faded to alpha 0 still takes hits while its
        // groups block raycasts.
        if (graphic == nullptr || !graphic->raycastTarget || !effect.blocksRaycasts) return;
        Rect screen;
        float pixelsPerUnit;
        // Map has to run before Contains, since it fills in the screen rectangle only when it
        // succeeds.
        if (!mapping.Map(rect, screen, pixelsPerUnit) || !screen.Contains(point)) return;
        SceneObject& object = graphic->GetSceneObject();
        out.push_back({&object, graphic, object.Layer(), sortingOrder});
    }
};

}  // namespace

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent and does not ask whether a canvas it finds is enabled, so a
    // disabled one above still makes this one nested.
    for (const Transform* at = GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        if (at->GetSceneObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const auto* scaler = GetComponent<CanvasScaler>();
    // A disabled scaler counts as none.
    if (scaler == nullptr || !scaler->IsEnabled()) return 1;
    const Application& application = GetWorld().GetApplication();
    return scaler->ScaleFor({application.screenWidth, application.screenHeight});
}

Rect Canvas::RootRect() const {
    if (renderMode == RenderMode::WorldSpace) {
        const auto* rect = GetComponent<RectTransform>();
        return rect != nullptr ? rect->RectInside({}) : Rect{};
    }
    const Application& application = GetWorld().GetApplication();
    const float scale = ScaleFactor();
    // Dividing by the scale undoes the multiplication in ScreenMapping: 1080 pixels at scale 2 are
    // 540 canvas units, which map back to the full width.
    return {0, 0, static_cast<float>(application.screenWidth) / scale,
            static_cast<float>(application.screenHeight) / scale};
}

Rect Canvas::ToScreen(const Rect& canvasRect) const {
    Rect screen;
    float pixelsPerUnit;
    return ScreenMapping(*this).Map(canvasRect, screen, pixelsPerUnit) ? screen : Rect{};
}

void Canvas::Draw(Batch2D& batch) const {
    const auto* root = GetComponent<RectTransform>();
    if (root == nullptr || !IsActiveAndEnabled()) return;
    const ScreenMapping mapping(*this);
    // The empty braces start the walk with alpha 1 and raycasts blocked. A group on the canvas
    // object itself is applied by the first Visit.
    DrawWalk{mapping, batch}.Visit(*root, RootRect(), {});
}

void Canvas::Raycast(glm::vec2 screenPoint, std::vector<UiRaycastResult>& out) const {
    const auto* root = GetComponent<RectTransform>();
    if (root == nullptr || !IsActiveAndEnabled()) return;
    const ScreenMapping mapping(*this);
    // Hits are appended and earlier entries kept, so several canvases can add to one list.
    RaycastWalk{mapping, screenPoint, sortingOrder, out}.Visit(*root, RootRect(), {});
}

void Canvas::Awake() {
    RectTransform::RefreshPartsOf(*this);
}

void Canvas::OnEnable() {
    UiSystem::Of(GetWorld()).Register(*this);
}

void Canvas::OnDisable() {
    // The null check makes disabling a no-op in a world that has no UiSystem.
    if (auto* ui = GetWorld().GetSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine
