#pragma once

#include "interaction/InteractionController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "ui/ProgressBar.h"

/// An interaction that runs a timer while it lasts, shows it on an optional progress bar and calls OnTimeout when
/// it runs out: once, ending the interaction, or after every `timeout` seconds with `repeats`. The timer starts
/// counting two frames after the start, once the states have reached Interacting.
class TimerInteractionController : public InteractionController {
public:
    using InteractionController::GetInstance;  // the public GetInstance(actor), hidden by the override below

    /// Restart the timer after each time-out instead of ending.
    virtual bool Repeats() const { return repeats; }
    virtual float Timeout() const { return timeout; }
    /// The timer as a fraction of the time-out, at most 1; 1 for a time-out of 0 or less.
    virtual float Progress() const;

    static void Reflect(engine::TypeBuilder<TimerInteractionController>& type) {
        type.Base<InteractionController>()
            .Field("repeats", &TimerInteractionController::repeats)
            .Field("timeout", &TimerInteractionController::timeout)
            .Field("progress", &TimerInteractionController::progress);
    }

protected:
    /// Subclasses answer false to hold the count (and hide the bar).
    virtual bool TimerEnabled() const { return true; }
    virtual void OnTimeout() {}

    void Start() override { RefreshProgress(false); }
    /// Per-actor instances take this controller's timer settings and bar.
    InteractionController* GetInstance() override;
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;

private:
    void RefreshProgress(bool instant);

    bool repeats = true;
    float timeout = 1;
    engine::Ref<ProgressBar> progress;
    /// Seconds since the interaction began or since the last time-out.
    float timer = 0;
};
