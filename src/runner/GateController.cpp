/*
 * Turns the start of an interaction into a gate effect that works once. OnInteractionBegin calls
 * the virtual ApplyEffect while the gate is enabled, and the base version disables the gates
 * through the segment found in Start.
 */
#include "runner/GateController.h"

#include "platform/log/Log.h"

namespace RunnerBuilder {

void GateController::Reflect(engine::TypeBuilder<GateController>& type) {
    type.Base<InteractionController>()
        .Field("value", &GateController::value)
        .Field("animator", &GateController::animator)
        .Field("gateEnabled", &GateController::gateEnabled);
}

void GateController::Start() {
    InteractionController::Start();
    segmentController = GetSceneObject().GetComponentInParent<SegmentController>(true);
    if (!segmentController) engine::Log::Error("gate '{}' stands outside any segment", Name());
}

void GateController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    if (gateEnabled) ApplyEffect();
    // Runs for a disabled gate too, so an interaction that has begun is ended either way.
    EndInteraction();
}

void GateController::ApplyEffect() {
    if (segmentController) {
        segmentController->DisableGates();
    } else {
        DisableGate();  // a gate outside any row still acts only once
    }
}

}  // namespace RunnerBuilder
