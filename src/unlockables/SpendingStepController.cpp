/*
 * Turns the ramp position into a whole amount to spend: with the default limits 1 and 100, halfway
 * gives ceil(50.5) = 51.
 */
#include "unlockables/SpendingStepController.h"

#include <cmath>

float SpendingStepController::CurrentStepAmount() const {
    return std::ceil(minSpend + (maxSpend - minSpend) * CurrentStepPercent());
}
