#pragma once

#include "interaction/InteractionController.h"
#include "platform/anim/Animator.h"
#include "runner/SegmentController.h"

namespace RunnerBuilder {

/// A gate of a row: the first time an actor drives through it while it is enabled it applies its effect, and
/// applying it disables every gate of its segment, itself included.
class GateController : public InteractionController {
  public:
    bool GateEnabled() const { return gateEnabled; }
    void DisableGate() { gateEnabled = false; }

    static void Reflect(engine::TypeBuilder<GateController>& type);

  protected:
    /// Finds the gate's segment on its object or the nearest ancestor.
    void Start() override;
    /// Acts at the first step of each passage, then ends the interaction.
    void OnInteractionBegin() override;
    /// Disables the row; every override ends by calling it.
    virtual void ApplyEffect();

    /// The operand of the gate.
    float value = 0;
    engine::Ref<SegmentController> segmentController;
    /// Receives "UP" and "DOWN".
    engine::Ref<engine::Animator> animator;

  private:
    bool gateEnabled = true;
};

}  // namespace RunnerBuilder
