#include "platform/ui/EventSystem.h"

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace engine {

EventSystem* EventSystem::Current(World& world) {
    const auto* ui = world.GetSystem<UiSystem>();
    return ui != nullptr ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::RaycastAll(ScreenPoint screenPoint, std::vector<UiRaycastResult>& out) const {
    UiSystem::Of(GetWorld()).RaycastAll({screenPoint.x, screenPoint.y}, out);
}

void EventSystem::OnEnable() {
    UiSystem::Of(GetWorld()).SetCurrentEventSystem(this);
}

void EventSystem::OnDisable() {
    pressed_.Reset();
    auto* ui = GetWorld().GetSystem<UiSystem>();
    if (ui != nullptr && ui->CurrentEventSystem() == this) ui->SetCurrentEventSystem(nullptr);
}

// Hits are taken after the queued layouts run, so they match what this frame draws. Only the current event
// system reads the pointer, so a second one in a screen cannot click everything twice.
void EventSystem::Update() {
    UiSystem& ui = UiSystem::Of(GetWorld());
    if (ui.CurrentEventSystem() != this) return;
    ui.RebuildQueuedLayouts();
    const Input& input = GetWorld().GetInput();
    const glm::vec2 point(input.PointerPosition().x, input.PointerPosition().y);
    const bool down = input.GetMouseButtonDown(), up = input.GetMouseButtonUp();
    if (!down && !up && !input.GetMouseButton()) pressOverUI_ = false;
    ui.RaycastAll(point, hits_);
    pointerOverUI_ = !hits_.empty();
    if (down) {
        Press(point);
    } else if (Selectable* pressed = pressed_.Get(); pressed != nullptr && !up) {
        const ScreenPoint moved = input.PointerDelta();
        if (moved.x != 0 || moved.y != 0) pressed->OnDrag(point);
    }
    if (up) Release();
}

void EventSystem::Press(glm::vec2 point) {
    pressOverUI_ = !hits_.empty();
    Selectable* target = SelectableUnderPointer();
    pressed_ = target;
    if (target != nullptr) target->OnPointerDown(point);
}

// A click needs the release over the same control that took the press.
void EventSystem::Release() {
    Selectable* pressed = pressed_.Get();
    pressed_.Reset();
    if (pressed == nullptr) return;
    pressed->OnPointerUp();
    if (SelectableUnderPointer() == pressed) pressed->OnPointerClick();
}

Selectable* EventSystem::SelectableUnderPointer() const {
    if (hits_.empty()) return nullptr;
    for (const Transform* at = &hits_.front().sceneObject->GetTransform(); at != nullptr; at = at->Parent()) {
        auto* selectable = at->GetSceneObject().GetComponent<Selectable>();
        if (selectable != nullptr && selectable->IsActiveAndEnabled()) return selectable;
    }
    return nullptr;
}

}  // namespace engine
