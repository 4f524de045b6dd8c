/*
 * Gathers the gates below a road segment when it wakes, and later switches that row off in one
 * call, which reaches only the gates found by then.
 */
#include "runner/SegmentController.h"

#include "runner/GateController.h"

namespace RunnerBuilder {

void SegmentController::Reflect(engine::TypeBuilder<SegmentController>& type) {
    type.Field("size", &SegmentController::size)
        .Field("node", &SegmentController::node)
        .Field("gates", &SegmentController::gates)
        .Field("objectPositions", &SegmentController::objectPositions)
        .Field("offset", &SegmentController::offset);
}

void SegmentController::Awake() {
    std::vector<GateController*> found;
    GetSceneObject().GetComponentsInChildren(found);
    // Replaces whatever list the reflected field held before.
    gates.assign(found.begin(), found.end());
}

void SegmentController::DisableGates() {
    for (const engine::Ref<GateController>& gate : gates) {
        // A reference that no longer resolves is skipped.
        if (GateController* live = gate.Get()) live->DisableGate();
    }
}

}  // namespace RunnerBuilder
