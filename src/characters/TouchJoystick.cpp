/*
 * Turns a pointer drag into a limited 2D direction, raises it as an event and draws the stick.
 * Each Update runs in a fixed order: TrackPointer refreshes the raw drag, the curve limits it,
 * listeners hear the result, and Draw places the graphics. The origin and drawn position are kept
 * in screen pixels but the drag in canvas units, so CanvasScale converts between them.
 * Vector2Event keeps its listeners by owner and tolerates changes to the list while it is being
 * raised.
 */
#include "characters/TouchJoystick.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Smoothing.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/GuiRaycast.h"

namespace {

/// `v` shortened to `maxLength` when it is longer; unchanged otherwise.
glm::vec2 ClampMagnitude(glm::vec2 v, float maxLength) {
    const float length = glm::length(v);
    // The zero test keeps the division below from running on a zero vector, even when maxLength is
    // negative.
    if (length <= maxLength || length <= 0) return v;
    return v * (std::max(maxLength, 0.0f) / length);
}

/// Puts `element`'s pivot on `screenPoint` inside its parent's rectangle.
void PlaceAtScreenPoint(engine::RectTransform& element, glm::vec2 screenPoint, float canvasScale) {
    // An anchored position is measured from the anchor point, so that point is subtracted from the
    // local one. With scale 2, a 1920x1080 pixel parent is 960x540 units; its middle is local
    // (480, 270), and with both anchors at 0.5 the result is (0, 0).
    const engine::RectTransform* parent = element.ParentRect();
    if (parent == nullptr) return;
    const engine::Rect parentScreen = parent->ScreenRect();
    const glm::vec2 parentSize = glm::vec2(parentScreen.width, parentScreen.height) / canvasScale;
    const glm::vec2 local = (screenPoint - parentScreen.Min()) / canvasScale;
    const glm::vec2 anchorSpan = (element.anchorMax - element.anchorMin) * parentSize;
    element.anchoredPosition = local - (element.anchorMin * parentSize + anchorSpan * element.pivot);
}

}  // namespace

void Vector2Event::AddListener(engine::Object& owner, Listener listener) {
    // Unsets the owner's earlier entry, so the new one goes to the end of the list and the call
    // order may change.
    RemoveListener(owner);
    vectorListeners_.push_back({engine::Ref<engine::Object>(&owner), std::move(listener)});
}

// Only unsets the owner: a listener may unsubscribe while the event is being raised, and the list must keep
// its places until the raise is over. The next raise sweeps the unset entries.
void Vector2Event::RemoveListener(const engine::Object& owner) {
    for (OwnedListener& entry : vectorListeners_) {
        if (entry.owner.Get() == &owner) entry.owner.Reset();
    }
}

// Entries without a live owner are still in the list until the next raise, so the list's size
// would count too many.
size_t Vector2Event::ListenerCount() const {
    return static_cast<size_t>(std::count_if(vectorListeners_.begin(), vectorListeners_.end(),
                                             [](const OwnedListener& entry) { return bool(entry.owner); }));
}

bool Vector2Event::HasCallbacks() const {
    return !Bindings().empty() || ListenerCount() > 0;
}

// Scene bindings run before the code listeners. The count is taken after them, so a listener that
// a binding adds is still called in this raise.
void Vector2Event::Invoke(glm::vec2 value) {
    std::erase_if(vectorListeners_, [](const OwnedListener& entry) { return !entry.owner; });
    engine::AuthoredEvent::Invoke();
    // Listeners added during the raise wait for the next one. Each is called through a copy, since one that
    // subscribes may move the list under the call.
    const size_t count = vectorListeners_.size();
    for (size_t i = 0; i < count; ++i) {
        // An earlier listener in this same raise may have removed this one.
        if (!vectorListeners_[i].owner) continue;
        const Listener call = vectorListeners_[i].listener;
        call(value);
    }
}

void TouchJoystick::Reflect(engine::TypeBuilder<TouchJoystick>& type) {
    type.Field("mode", &TouchJoystick::mode)
        .Field("radius", &TouchJoystick::radius)
        .Field("smoothing", &TouchJoystick::smoothing)
        .Field("curve", &TouchJoystick::curve)
        .Field("joystickVisibility", &TouchJoystick::joystickVisibility)
        .Field("joystick", &TouchJoystick::joystick)
        .Field("ring", &TouchJoystick::ring)
        .Field("thumbstick", &TouchJoystick::thumbstick)
        .Field("onInput", &TouchJoystick::onInput)
        .Field("joyPosSmoothing", &TouchJoystick::joyPosSmoothing);
}

void TouchJoystick::Awake() {
    // Without a joystick root there is no canvas, and CanvasScale then falls back to 1.
    if (const engine::RectTransform* root = joystick.Get()) canvas = root->GetRootCanvas();
    const int uiLayer = engine::Layers::NameToLayer("UI");
    guiLayers = uiLayer < 0 ? engine::LayerMask{0} : engine::Layers::MaskOf(uiLayer);
    if (curve.keys.empty())
        engine::Log::Error("TouchJoystick '{}' has no response curve; its output stays zero",
                           GetSceneObject().Name());
}

void TouchJoystick::OnEnable() {
    down = false;
    delta = rawInput = input = glm::vec2(0);
}

void TouchJoystick::OnDisable() {
    down = false;
    delta = rawInput = input = glm::vec2(0);
    // Update no longer runs while disabled, so the zero has to be raised here.
    if (onInput.HasCallbacks()) onInput.Invoke(input);
}

void TouchJoystick::Update() {
    TrackPointer();
    // The curve gives a ceiling, not a gain: a raw length of 0.5 with a curve value of 0.2 is
    // shortened to 0.2, but with 0.8 it stays 0.5.
    input = ClampMagnitude(rawInput, curve.Evaluate(glm::length(rawInput)));
    if (onInput.HasCallbacks()) onInput.Invoke(input);
    Draw();
}

void TouchJoystick::TrackPointer() {
    const engine::Input& pointer = GetWorld().GetInput();
    const glm::vec2 p(pointer.PointerPosition().x, pointer.PointerPosition().y);
    if (!down) {
        // Only the frame of the press is tested against the UI, so a press that began on a button
        // does not become a drag by sliding off it.
        if (pointer.GetMouseButtonDown() && !GuiRaycast::PointOverGui(p, guiLayers)) {
            down = true;
            // The drawn position jumps to the finger too, or the stick would glide over from its
            // previous place.
            downPos = joyPos = p;
            delta = rawInput = glm::vec2(0);
        }
        return;
    }
    // Tested before the held state, so that the release clears the drag before Update raises the
    // output.
    if (pointer.GetMouseButtonUp()) {
        Release();
        return;
    }
    if (!pointer.GetMouseButton()) return;
    const float scale = CanvasScale();
    // With radius 500 and scale 2, a drag of 1200 pixels is 600 units and a raw length of 1.2. In
    // Dynamic mode the origin then moves 200 pixels, so an unmoved finger reads 1 in the next
    // frame.
    delta = (p - downPos) / scale;
    rawInput = radius > 0 ? delta / radius : glm::vec2(0);
    // The drag is in canvas units and the origin in pixels, so the part beyond the radius is scaled back.
    if (mode == Mode::Dynamic && glm::length(rawInput) >= 1)
        downPos += (delta - ClampMagnitude(delta, radius)) * scale;
}

void TouchJoystick::Release() {
    down = false;
    delta = rawInput = glm::vec2(0);
}

bool TouchJoystick::ShouldShow() const {
    switch (joystickVisibility) {
        case JoystickVisibility::Always:
            return true;
        case JoystickVisibility::TouchOnly:
            return down;
        case JoystickVisibility::Never:
            break;
    }
    return false;
}

// Without a root nothing is drawn, but input is still tracked and raised. While hidden, the drawn
// position is left as it was.
void TouchJoystick::Draw() {
    engine::RectTransform* root = joystick.Get();
    if (root == nullptr) return;
    const bool show = ShouldShow();
    if (show) {
        const float dt = GetTime().DeltaTime();
        joyPos.x = engine::SmoothDamp(joyPos.x, downPos.x, joyPosVelocity.x, joyPosSmoothing, dt);
        joyPos.y = engine::SmoothDamp(joyPos.y, downPos.y, joyPosVelocity.y, joyPosSmoothing, dt);
        PlaceAtScreenPoint(*root, joyPos, CanvasScale());
        if (engine::RectTransform* circle = ring.Get()) circle->sizeDelta = glm::vec2(2 * radius);
        if (engine::RectTransform* thumb = thumbstick.Get())
            thumb->anchoredPosition = ClampMagnitude(delta, radius);
    }
    engine::SceneObject& object = root->GetSceneObject();
    // SetActive is called only when the visibility changes, not every frame.
    if (object.ActiveSelf() != show) object.SetActive(show);
}

float TouchJoystick::CanvasScale() const {
    const engine::Canvas* owner = canvas.Get();
    const float scale = owner != nullptr ? owner->ScaleFactor() : 1.0f;
    // Callers divide by this, so a zero or negative factor is replaced by 1.
    return scale > 0 ? scale : 1.0f;
}
