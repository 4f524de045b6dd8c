/*
 * Eases the pivot of a UI rectangle toward the pointer and rewrites its size in Update, using the
 * rectangle and authored size that Awake stored. Without a rectangle, Awake logs an error and
 * Update does nothing.
 */
#include "runner/FollowCursor.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"

namespace {

// The hand's pictures are its first three children, one per HandVisual.
constexpr size_t kHandPictures = 3;

// Moves the pivot of a rectangle on a screen canvas `fraction` of the way to a point in screen pixels.
void MoveToward(engine::RectTransform& rect, glm::vec2 target, float fraction) {
    const engine::Canvas* canvas = rect.GetRootCanvas();
    if (canvas == nullptr || canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay) return;
    const float pixelsPerUnit = canvas->ScaleFactor();
    if (pixelsPerUnit <= 0) return;
    const engine::Rect screen = rect.ScreenRect();
    const glm::vec2 pivot{screen.x + screen.width * rect.pivot.x, screen.y + screen.height * rect.pivot.y};
    // The gap is in screen pixels but anchoredPosition is in canvas units, hence the division: at
    // 2 pixels per unit, a 100 pixel gap and a fraction of 0.5 move it 25 units.
    rect.anchoredPosition += (target - pivot) * fraction / pixelsPerUnit;
}

}  // namespace

void FollowCursor::OnValidate() {
    const engine::Transform& own = GetTransform();
    const auto shown = static_cast<size_t>(handVisual);
    // Stops at the child count when the hand has fewer than three children.
    for (size_t i = 0; i < std::min(kHandPictures, own.ChildCount()); ++i) {
        own.GetChild(i).GetSceneObject().SetActive(i == shown);
    }
}

void FollowCursor::Awake() {
    hand = GetComponent<engine::RectTransform>();
    if (!hand) {
        engine::Log::Error("the hand '{}' is not a UI element: FollowCursor needs a RectTransform", Name());
        return;
    }
    // Read once here because Update overwrites the size; scaling the current size instead would
    // compound every frame.
    handSize = hand->Size();
}

void FollowCursor::Start() {
    _camera = engine::Camera::Main(GetWorld());
}

void FollowCursor::Update() {
    engine::RectTransform* rect = hand.Get();
    if (rect == nullptr) return;
    const engine::Input& input = GetWorld().GetInput();
    // Capped at 1 so a long frame lands on the pointer rather than past it: 150 × 0.02 s gives 3,
    // taken as 1.
    const float fraction = std::clamp(speed * GetWorld().GetTime().deltaTime, 0.0f, 1.0f);
    MoveToward(*rect, {input.PointerPosition().x, input.PointerPosition().y}, fraction);
    // Hiding by size leaves the object active, so Update goes on following and restores the size
    // on release.
    const float shownScale = input.GetMouseButton(1) ? 0.0f : scale;
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, handSize.x * shownScale);
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, handSize.y * shownScale);
}
