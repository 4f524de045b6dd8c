/*
 * Fires steps by running a timer against an interval that shrinks as the ramp is smoothed towards
 * maxTimeout. Each frame moves the ramp before testing the timer. Beginning an interaction clears
 * only the timer; ending one resets the ramp for the next.
 */
#include "interaction/StepInteractionController.h"

#include "platform/object/Smoothing.h"

float StepInteractionController::CurrentStepPercent() const {
    const float span = maxTimeout - minTimeout;
    // With the defaults, a ramp still at 0 gives (0 - 0.1) / 0.9, about -0.11.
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
        timeout = engine::SmoothDamp(timeout, maxTimeout, timeoutVelocity, timeoutSmoothing, deltaTime);
    } else {
        // Smoothing only approaches its target; snapping makes the interval exactly 0, so every
        // later frame steps.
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
