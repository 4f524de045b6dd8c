/*
 * Counts time while an interaction runs, mirrors it on an optional bar, and restarts or ends at
 * the time-out. Begin and end both clear the timer and make the bar jump, while the frames between
 * move it without the instant flag.
 */
#include "interaction/TimerInteractionController.h"

#include <algorithm>

float TimerInteractionController::Progress() const {
    return timeout > 0 ? std::min(timer / timeout, 1.0f) : 1.0f;
}

InteractionController* TimerInteractionController::GetInstance() {
    // The cast relies on the base returning a controller of this type.
    auto* instance = static_cast<TimerInteractionController*>(InteractionController::GetInstance());
    if (instance == nullptr) return nullptr;
    instance->repeats = repeats;
    instance->timeout = timeout;
    instance->progress = progress;
    return instance;
}

void TimerInteractionController::OnInteractionBegin() {
    interactionState = InteractionState::TransitionIn;
    timer = 0;
    RefreshProgress(true);
}

void TimerInteractionController::OnInteraction() {
    RefreshProgress(false);
    if (TimerEnabled()) timer += GetTime().DeltaTime();
    if (timer < Timeout()) return;
    OnTimeout();
    if (Repeats()) {
        // Any overshoot is dropped: a timer at 1.02 with a time-out of 1 restarts from 0, not
        // 0.02.
        timer = 0;
        RefreshProgress(true);
    } else if (interactionState != InteractionState::None) {
        // Reached only if OnTimeout has not already put the state back to None, which End must not
        // overwrite.
        interactionState = InteractionState::End;
    }
}

void TimerInteractionController::OnInteractionEnd() {
    // The base goes first, so the refresh below shows or hides the bar by the state it leaves.
    InteractionController::OnInteractionEnd();
    timer = 0;
    RefreshProgress(true);
}

void TimerInteractionController::RefreshProgress(bool instant) {
    ProgressBar* bar = progress.Get();
    if (bar == nullptr) return;
    bar->SetActive(interactionState != InteractionState::None && TimerEnabled(), false);
    bar->SetValue(Progress(), instant);
}
