#include "interaction/StepInteractionController.h"

#include <algorithm>

namespace {

/// The critically damped spring step toward `target`, without a speed limit; never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    const float result = target + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {
        velocity = 0;
        return target;
    }
    return result;
}

}  // namespace

float StepInteractionController::CurrentStepPercent() const {
    const float span = maxTimeout - minTimeout;
    return span > 0 ? (timeout - minTimeout) / span : 1.0f;
}

void StepInteractionController::OnInteractionBegin() {
    interactionState = InteractionState::TransitionIn;
    timer = 0;
}

void StepInteractionController::OnInteraction() {
    if (!CanStepInteraction()) return;
    const float deltaTime = GetTime().DeltaTime();
    if (maxTimeout - timeout > 0.01f) {
        timeout = SmoothDamp(timeout, maxTimeout, timeoutVelocity, timeoutSmoothing, deltaTime);
    } else {
        timeout = maxTimeout;
    }
    if (timer >= maxTimeout - timeout) {
        timer = 0;
        OnStepInteraction();
    } else {
        timer += deltaTime;
    }
}

void StepInteractionController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    ResetTimeout();
}
