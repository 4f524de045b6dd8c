#pragma once

#include <functional>

#include "platform/object/Routine.h"
#include "platform/object/Time.h"

/// The eased count of the power displays: `current` runs from its value to `target` over `duration` seconds
/// in whole numbers (the first step at once, then one per frame) and ends on `target` exactly; `show` sees
/// every value. `current` and `time` must outlive the routine, as a component's members and its world's time
/// do for the component's routines.
engine::Routine CountPower(const engine::Time& time, float& current, float target, float duration,
                           std::function<void(float)> show);
