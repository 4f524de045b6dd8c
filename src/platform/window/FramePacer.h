#pragma once

namespace engine {

/// Holds a loop to a frame rate: after each frame it says how long to wait before the next one begins.
/// Deadlines follow one another a period apart, so short sleeps and long frames even out; a loop that fell
/// more than a period behind starts again from the present instead of rushing to catch up.
class FramePacer {
  public:
    explicit FramePacer(double framesPerSecond);

    /// Seconds to wait from `now` (any steady clock, in seconds) until the next frame's start; 0 when it is
    /// due.
    double WaitAfterFrame(double now);

  private:
    double period_;
    /// When the next frame is due; below 0 before the first frame.
    double deadline_ = -1;
};

}  // namespace engine
