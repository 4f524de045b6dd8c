/*
 * Keeps a running deadline, one period further each frame, and returns the time left until it.
 */
#include "platform/window/FramePacer.h"

#include <algorithm>

namespace engine {

// A rate of 0 or less gives a period of 0, so the wait is 0.
FramePacer::FramePacer(double framesPerSecond) : period_(framesPerSecond > 0 ? 1 / framesPerSecond : 0) {}

double FramePacer::WaitAfterFrame(double now) {
    deadline_ = deadline_ < 0 ? now + period_ : deadline_ + period_;
    if (deadline_ < now - period_) deadline_ = now;
    return std::max(deadline_ - now, 0.0);
}

}  // namespace engine
