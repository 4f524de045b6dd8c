#include <gmock/gmock.h>

#include <vector>

#include "platform/window/FramePacer.h"

namespace engine::testing {
namespace {

constexpr double kPeriod = 1.0 / 60;

// Runs frames of the given lengths through a 60 fps pacer and returns the wait after each.
std::vector<double> Waits(const std::vector<double>& frameLengths) {
    FramePacer pacer(60);
    std::vector<double> waits;
    double now = 0;
    for (const double length : frameLengths) {
        now += length;
        waits.push_back(pacer.WaitAfterFrame(now));
        now += waits.back();
    }
    return waits;
}

TEST(FramePacerTest, ShortFramesWaitOutTheirPeriodAndFrameStartsStayOnTheBeat) {
    const std::vector<double> waits = Waits({0.004, 0.004, 0.010, 0.001});
    EXPECT_NEAR(waits[0], kPeriod, 1e-9) << "the first frame waits a period after its end";
    EXPECT_NEAR(waits[1], kPeriod - 0.004, 1e-9);
    EXPECT_NEAR(waits[2], kPeriod - 0.010, 1e-9);
    EXPECT_NEAR(waits[3], kPeriod - 0.001, 1e-9);
}

TEST(FramePacerTest, ASlightlyLateFrameIsMadeUpAndALongStallIsNotRushed) {
    // 8 ms late: no wait, and the next frame gets less so that the beat comes back.
    std::vector<double> waits = Waits({0.004, kPeriod + 0.008, 0.004});
    EXPECT_EQ(waits[1], 0);
    EXPECT_NEAR(waits[2], kPeriod - 0.008 - 0.004, 1e-9);

    // Half a second lost: the pacer starts from now instead of running the missed frames back to back.
    waits = Waits({0.004, 0.5, 0.004});
    EXPECT_EQ(waits[1], 0);
    EXPECT_NEAR(waits[2], kPeriod - 0.004, 1e-9);
}

TEST(FramePacerTest, NoRateNeverWaits) {
    FramePacer pacer(0);
    EXPECT_EQ(pacer.WaitAfterFrame(1), 0);
    EXPECT_EQ(pacer.WaitAfterFrame(1.001), 0);
}

}  // namespace
}  // namespace engine::testing
