#include "runner/CameraRig.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Transform.h"
#include "platform/path/SplineFollower.h"

namespace {

// The share of a gap that closes in `deltaTime` when about two thirds of it close in `time`.
float Closing(float deltaTime, float time) {
    return time > 0 ? 1 - std::exp(-deltaTime / time) : 1.0f;
}

float HeadingOf(glm::vec3 forward) {
    return std::atan2(forward.x, forward.z);
}

// The signed smallest turn from one heading to another.
float TurnBetween(float from, float to) {
    return std::remainder(to - from, glm::two_pi<float>());
}

}  // namespace

bool CameraRig::FindGoal(Goal& goal) const {
    const engine::Transform* followed = target.Get();
    if (followed == nullptr) return false;
    goal.position = followed->Position();
    goal.heading = HeadingOf(followed->Forward());
    const auto* follower = followed->GetSceneObject().GetComponent<engine::SplineFollower>();
    if (follower != nullptr && follower->Path()) {
        const float sideways = follower->offsetModifier.Evaluate(follower->Percent()).x;
        goal.position -= followed->Right() * (sideways * (1 - sideFollow));
    }
    return true;
}

void CameraRig::Snap() {
    Goal goal{};
    if (!FindGoal(goal)) return;
    GetTransform().SetPositionAndRotation(goal.position, glm::angleAxis(goal.heading, glm::vec3(0, 1, 0)));
}

void CameraRig::Update() {
    Goal goal{};
    if (!FindGoal(goal)) return;
    engine::Transform& rig = GetTransform();
    const glm::vec3 gap = goal.position - rig.Position();
    if (glm::dot(gap, gap) > snapDistance * snapDistance) {
        Snap();
        return;
    }
    const float deltaTime = GetTime().DeltaTime();
    // The gap split on the rig's own heading: along it (with up and down) and across it.
    const float heading = HeadingOf(rig.Forward());
    const glm::vec3 across(std::cos(heading), 0, -std::sin(heading));
    const glm::vec3 sideGap = across * glm::dot(gap, across);
    const glm::vec3 step =
        (gap - sideGap) * Closing(deltaTime, followTime) + sideGap * Closing(deltaTime, sideTime);
    const float turned = heading + TurnBetween(heading, goal.heading) * Closing(deltaTime, turnTime);
    rig.SetPositionAndRotation(rig.Position() + step, glm::angleAxis(turned, glm::vec3(0, 1, 0)));
}
