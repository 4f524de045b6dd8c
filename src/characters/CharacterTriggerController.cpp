/*
 * Keeps two lists for one sensor: inside_ follows the physics callbacks even while the sensor is
 * disabled, and others holds the bodies announced to listeners. A body passes from OnTriggerEnter
 * into inside_, then through Enter into others, and FixedUpdate announces it again from inside_.
 * Update and OnDisable shrink others, while OnTriggerExit drops the body from inside_ first. The
 * measuring methods share one helper that finds the concrete shape of the collider fetched in
 * Awake.
 */
#include "characters/CharacterTriggerController.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace {

/// Calls `edit` on `collider` as the first of `Shapes` it is; false when it is none of them.
template <class... Shapes, class Edit>
bool WithShape(engine::Collider* collider, Edit edit) {
    // The fold tries the shapes from left to right and stops at the first cast that succeeds, so
    // `edit` runs at most once; a null collider fails every term.
    return ((collider != nullptr &&
             [&] {
                 if (auto* shape = dynamic_cast<Shapes*>(collider)) {
                     edit(*shape);
                     return true;
                 }
                 return false;
             }()) ||
            ...);
}

}  // namespace

void CharacterTriggerController::Awake() {
    collider = GetComponent<engine::Collider>();
}

bool CharacterTriggerController::IsBody(engine::Collider& candidate) {
    // The sensor found stays in `trigger` even when it is not a body, so each call replaces the
    // last result.
    trigger = candidate.GetComponent<CharacterTriggerController>();
    return trigger && trigger->triggerType == CharacterTriggerType::Body;
}

void CharacterTriggerController::OnTriggerEnter(engine::Collider& other) {
    if (!IsBody(other)) return;
    if (std::find(inside_.begin(), inside_.end(), &other) == inside_.end()) inside_.emplace_back(&other);
    if (IsActiveAndEnabled()) Enter(other);
}

void CharacterTriggerController::OnTriggerExit(engine::Collider& other) {
    // Erased before the checks, so that a disabled sensor forgets the body too and FixedUpdate
    // does not announce it later.
    std::erase(inside_, &other);
    if (IsActiveAndEnabled() && IsBody(other)) Exit(other);
}

void CharacterTriggerController::FixedUpdate() {
    // Handlers may change the list; walk it by index and skip what went meanwhile.
    for (size_t i = 0; i < inside_.size(); ++i) {
        if (engine::Collider* body = inside_[i].Get(); body != nullptr && IsBody(*body)) Enter(*body);
    }
}

void CharacterTriggerController::Update() {
    for (;;) {
        // The search starts over after each removal, because Exit raises an event whose handlers
        // may change `others` and invalidate an iterator.
        const auto gone =
            std::find_if(others.begin(), others.end(), [](const engine::Ref<engine::Collider>& body) {
                return !body || !body->GetSceneObject().ActiveInHierarchy();
            });
        if (gone == others.end()) return;
        if (engine::Collider* body = gone->Get()) {
            Exit(*body);
        } else {
            others.erase(gone);
        }
    }
}

void CharacterTriggerController::OnDisable() {
    // Exit takes the body off the list before raising, which lets the loop advance; inside_ is
    // left alone.
    while (!others.empty()) {
        if (engine::Collider* body = others.front().Get()) {
            Exit(*body);
        } else {
            others.erase(others.begin());
        }
    }
}

void CharacterTriggerController::Enter(engine::Collider& body) {
    // The body is listed once, but the event below is raised on every call.
    if (std::find(others.begin(), others.end(), &body) == others.end()) others.emplace_back(&body);
    Raise(TriggerEventType::Enter, body);
}

void CharacterTriggerController::Exit(engine::Collider& body) {
    // Removed first, so a listener that reads Others() during the event no longer finds the body.
    std::erase(others, &body);
    Raise(TriggerEventType::Exit, body);
}

void CharacterTriggerController::Raise(TriggerEventType eventType, engine::Collider& body) {
    if (OnTrigger.SubscriberCount() > 0)
        OnTrigger.Raise(this, CharacterTriggerEventArgs(eventType, triggerType, &body));
}

float CharacterTriggerController::GetRadius() const {
    float radius = 0;
    if (!WithShape<engine::SphereCollider, engine::CapsuleCollider>(
            collider.Get(), [&](auto& shape) { radius = shape.radius; })) {
        ReportUnsupported();
    }
    return radius;
}

bool CharacterTriggerController::SetRadius(float radius) {
    const bool done = WithShape<engine::SphereCollider, engine::CapsuleCollider>(
        collider.Get(), [&](auto& shape) { shape.radius = radius; });
    if (!done) ReportUnsupported();
    return done;
}

glm::vec3 CharacterTriggerController::GetSize() const {
    glm::vec3 size(0);
    if (!WithShape<engine::BoxCollider>(collider.Get(), [&](auto& shape) { size = shape.size; }))
        ReportUnsupported();
    return size;
}

bool CharacterTriggerController::SetSize(glm::vec3 size) {
    const bool done = WithShape<engine::BoxCollider>(collider.Get(), [&](auto& shape) { shape.size = size; });
    if (!done) ReportUnsupported();
    return done;
}

bool CharacterTriggerController::SetCenter(glm::vec3 center) {
    const bool done = WithShape<engine::BoxCollider, engine::SphereCollider, engine::CapsuleCollider>(
        collider.Get(), [&](auto& shape) { shape.center = center; });
    if (!done) ReportUnsupported();
    return done;
}

void CharacterTriggerController::ReportUnsupported() const {
    // The name falls back to "none" both without a collider and when the registry gives no type
    // for it.
    const engine::TypeInfo* type = collider ? engine::TypeRegistry::Global().Of(*collider) : nullptr;
    engine::Log::Error("Unsupported collider type: {}", type != nullptr ? type->name : "none");
}
