/*
 * Moves the platform along a repeating round trip computed from a wrapped clock, and tells
 * characters in its triggers which platform they stand on. Each frame the position is worked out
 * afresh from the start point, so no error builds up in it.
 */
#include "yard/MovingPlatform.h"

#include <cmath>

#include <glm/common.hpp>

#include "characters/IAICharacter.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"

namespace {

IAICharacter* CharacterOf(engine::Collider& collider) {
    return collider.GetSceneObject().GetComponentInParent<IAICharacter>();
}

}  // namespace

void MovingPlatform::Awake() {
    start_ = GetTransform().Position();
    // Written as negated comparisons so that NaN fails too. Setting `legSeconds` to 0 is what
    // makes Update stand still and keeps Along from dividing by it.
    if (!(legSeconds > 0) || !(pauseSeconds >= 0)) {
        engine::Log::Error(
            "{}: legSeconds must be above 0 and pauseSeconds not below 0, not {} and {}; the "
            "platform stands still",
            Name(), legSeconds, pauseSeconds);
        legSeconds = 0;
    }
}

void MovingPlatform::Update() {
    if (legSeconds <= 0) return;
    time_ = std::fmod(time_ + GetWorld().GetTime().DeltaTime(), 2 * (legSeconds + pauseSeconds));
    GetTransform().SetPosition(start_ + offset * glm::smoothstep(0.0f, 1.0f, Along(time_)));
}

float MovingPlatform::Along(float time) const {
    const float half = legSeconds + pauseSeconds;
    // The pause comes first in each half. With 3 s legs and 1 s pauses, half is 4: time 0.5 gives
    // -0.5, clamped to 0 (waiting at the start); 2.5 gives 0.5 (midway out); 4.5 gives 0, flipped
    // to 1 (waiting at the far end).
    const float intoLeg = std::fmod(time, half) - pauseSeconds;
    const float outward = glm::clamp(intoLeg / legSeconds, 0.0f, 1.0f);
    return time < half ? outward : 1 - outward;
}

void MovingPlatform::OnTriggerEnter(engine::Collider& other) {
    if (IAICharacter* rider = CharacterOf(other);
        rider != nullptr && rider->ActivePlatform() != &GetTransform())
        rider->SetActivePlatform(&GetTransform());
}

void MovingPlatform::OnTriggerExit(engine::Collider& other) {
    if (IAICharacter* rider = CharacterOf(other);
        rider != nullptr && rider->ActivePlatform() == &GetTransform())
        rider->SetActivePlatform(nullptr);
}
