#pragma once

#include "interaction/StepInteractionController.h"

/// A stepped interaction that spends a portion at each step, growing from `minSpend` at the start of the ramp
/// to `maxSpend` at its top.
class SpendingStepController : public StepInteractionController {
  public:
    static void Reflect(engine::TypeBuilder<SpendingStepController>& type) {
        type.Base<StepInteractionController>()
            .Field("minSpend", &SpendingStepController::minSpend)
            .Field("maxSpend", &SpendingStepController::maxSpend);
    }

  protected:
    /// ceil(minSpend + (maxSpend − minSpend) × CurrentStepPercent()).
    float CurrentStepAmount() const;

  private:
    float minSpend = 1;
    float maxSpend = 100;
};
