#pragma once

#include "interaction/InteractionController.h"
#include "platform/data/Reflection.h"

/// An interaction that calls OnStepInteraction at intervals that shrink smoothly the longer it lasts: from
/// `maxTimeout` − `minTimeout` toward one step per frame. Every new interaction starts slow again.
class StepInteractionController : public InteractionController {
public:
    /// 0 at the start of a ramp, approaching 1 as the steps reach their fastest; below 0 on the first interaction
    /// after creation, whose ramp starts at 0. 1 when the two time-outs leave no ramp.
    float CurrentStepPercent() const;

    static void Reflect(engine::TypeBuilder<StepInteractionController>& type) {
        type.Base<InteractionController>()
            .Field("maxTimeout", &StepInteractionController::maxTimeout)
            .Field("minTimeout", &StepInteractionController::minTimeout)
            .Field("timeoutSmoothing", &StepInteractionController::timeoutSmoothing);
    }

protected:
    /// While false, the ramp and the step timer stand still.
    virtual bool CanStepInteraction() { return true; }
    virtual void OnStepInteraction() {}
    /// Back to the slow start: the ramp at `minTimeout`, at rest.
    void ResetTimeout() {
        timeout = minTimeout;
        timeoutVelocity = 0;
    }

    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

private:
    float maxTimeout = 1;
    float minTimeout = 0.1f;
    /// Smoothing time of the ramp, in seconds.
    float timeoutSmoothing = 0.8f;
    /// The ramp: the interval between steps is maxTimeout − timeout.
    float timeout = 0;
    /// Seconds since the last step.
    float timer = 0;
    /// The ramp's rate, kept by the smoothing between frames.
    float timeoutVelocity = 0;
};
