#include "resources/ResourceAnimationExtensions.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/RectTransform.h"

using engine::Transform;
using engine::tween::Ease;
using engine::tween::Sequence;

namespace {

constexpr float kArcHeight = 1;
constexpr float kCollectSeconds = 0.6f;
/// How far in front of the camera a UI element's screen point is placed in the world.
constexpr float kScreenDepth = 5;
constexpr glm::vec3 kFullTurn{360, 360, 360};

/// A point read from a transform on every update; once the transform is destroyed it keeps the last reading.
class TrackedPoint {
  public:
    using Locate = glm::vec3 (*)(Transform&);

    TrackedPoint(Transform& transform, Locate locate)
        : transform_(transform), locate_(locate), last_(locate(transform)) {}

    glm::vec3 Read() {
        if (Transform* transform = transform_.Get()) last_ = locate_(*transform);
        return last_;
    }

  private:
    engine::Ref<Transform> transform_;
    Locate locate_;
    glm::vec3 last_;
};

glm::vec3 WorldPosition(Transform& transform) {
    return transform.Position();
}

/// The pop-up offset: sideways at random within 2 units (x drawn first, then z), 3 units up.
glm::vec3 PopOffset(engine::World& world) {
    const float x = world.GetRandom().Range(-2.0f, 2.0f);
    const float z = world.GetRandom().Range(-2.0f, 2.0f);
    return {x, 3, z};
}

/// Flies `flyer` from `start` to `end` (both read every update) along the in-quad path, lifted by a parabola
/// that is `kArcHeight` at the middle of the flight and 0 at its ends.
engine::tween::Tween Arc(Transform& flyer, std::function<glm::vec3()> start, std::function<glm::vec3()> end,
                         float duration) {
    engine::Ref<Transform> ref(flyer);
    auto fly = [ref, start = std::move(start), end = std::move(end)](float v) {
        Transform* transform = ref.Get();
        if (transform == nullptr) return;
        const glm::vec3 from = start();
        const glm::vec3 path = from + (end() - from) * (v * v);
        const float rise = 2 * v - 1;
        transform->SetPosition({path.x, path.y + kArcHeight - kArcHeight * rise * rise, path.z});
    };
    return engine::tween::Float(flyer.GetWorld(), 0, 1, duration, std::move(fly))
        .SetEase(Ease::Linear)
        .SetTarget(&flyer);
}

Sequence FlightOf(Transform& flyer) {
    Sequence sequence = Sequence::Create(flyer.GetWorld());
    sequence.SetTarget(&flyer);
    return sequence;
}

/// Pushes the item onto `stack` and puts its look back where the item was, so that the look starts from
/// there. Null, with a logged error, when the item has no look: it is pushed all the same and lands without a
/// flight.
Transform* PushKeepingLook(ResourceController& item, ResourceStackController& stack) {
    const glm::vec3 source = item.GetTransform().Position();
    stack.Push(&item);
    Transform* look = item.content.Get();
    if (look == nullptr) {
        engine::Log::Error("{}: the resource item has no content to fly; it lands at once", item.Name());
        return nullptr;
    }
    look->SetPosition(source);
    return look;
}

}  // namespace

Sequence ResourceAnimationExtensions::AnimateMoveToStack(ResourceController& resource,
                                                         ResourceStackController& stack, float duration) {
    Transform* look = PushKeepingLook(resource, stack);
    if (look == nullptr) return Sequence::Create(resource.GetWorld());
    Transform& visual = *look;
    Sequence sequence = FlightOf(visual);
    sequence.Insert(0, engine::tween::LocalJump(visual, glm::vec3(0), kArcHeight, 1, duration))
        .Insert(0, engine::tween::LocalRotate(visual, kFullTurn, duration));
    return sequence;
}

Sequence ResourceAnimationExtensions::AnimateMoveStoneToStack(ResourceController& resource,
                                                              ResourceStackController& stack,
                                                              float duration) {
    Transform* look = PushKeepingLook(resource, stack);
    if (look == nullptr) return Sequence::Create(resource.GetWorld());
    Transform& visual = *look;
    const glm::vec3 popped = visual.Position() + PopOffset(resource.GetWorld());
    auto place = [point = TrackedPoint(resource.GetTransform(), WorldPosition)]() mutable {
        return point.Read();
    };
    Sequence sequence = FlightOf(visual);
    sequence.Insert(0, engine::tween::Rotate(visual, kFullTurn, duration))
        .Insert(0, engine::tween::Move(visual, popped, 0.3f * duration).SetEase(Ease::OutQuad))
        .Insert(0.3f * duration, Arc(
                                     visual, [popped] { return popped; }, std::move(place), 0.6f * duration));
    // The arc lands at 90 %; the turning runs on to the end.
    return sequence;
}

Sequence ResourceAnimationExtensions::AnimateCollect(ResourceController& resource, Transform& target,
                                                     float /*duration*/) {
    Transform& item = resource.GetTransform();
    item.SetParent(nullptr, true);
    engine::Ref<Transform> ref(item);
    auto pull = [ref, destination = TrackedPoint(target, WorldPosition)](float v) mutable {
        if (Transform* transform = ref.Get()) {
            transform->SetPosition(
                glm::mix(transform->Position(), destination.Read(), std::clamp(v, 0.0f, 1.0f)));
        }
    };
    Sequence sequence = FlightOf(item);
    sequence
        .Insert(
            0, engine::tween::Float(item.GetWorld(), 0, 1, kCollectSeconds, std::move(pull)).SetTarget(&item))
        .Insert(0, engine::tween::Scale(item, 0, kCollectSeconds));
    sequence.SetEase(Ease::InQuad);
    return sequence;
}

Sequence ResourceAnimationExtensions::AnimateCollectCurrency(Transform& target, Transform& from,
                                                             Transform& to, float duration) {
    target.SetPosition(from.Position());
    target.SetLocalScale(glm::vec3(0));
    const glm::vec3 offset = PopOffset(target.GetWorld());
    auto start = [point = TrackedPoint(from, WorldPosition), offset]() mutable {
        return point.Read() + offset;
    };
    auto end = [point = TrackedPoint(to, GetWorldPoint)]() mutable { return point.Read(); };
    Sequence sequence = FlightOf(target);
    sequence.Insert(0, engine::tween::Scale(target, 1, 0.5f * duration))
        .Insert(0.5f * duration, engine::tween::Scale(target, 0, 0.5f * duration))
        .Insert(0, engine::tween::Rotate(target, kFullTurn, duration))
        .Insert(0,
                engine::tween::Move(target, from.Position() + offset, 0.3f * duration).SetEase(Ease::OutQuad))
        .Insert(0.3f * duration, Arc(target, std::move(start), std::move(end), 0.6f * duration));
    return sequence;
}

glm::vec3 ResourceAnimationExtensions::GetWorldPoint(Transform& transform) {
    const auto* element = transform.GetSceneObject().GetComponent<engine::RectTransform>();
    const engine::Camera* camera = element != nullptr ? engine::Camera::Main(transform.GetWorld()) : nullptr;
    if (camera == nullptr) return transform.Position();
    const engine::Rect rect = element->ScreenRect();
    const glm::vec2 pivot = rect.Min() + element->pivot * glm::vec2(rect.width, rect.height);
    return camera->ScreenToWorldPoint({pivot.x, pivot.y, kScreenDepth});
}
