#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/InputController.h"

namespace e2e {
namespace {

class GateRowsTest : public GameFixture {
  protected:
    /// Drives on until the vehicle is `percent` along the road.
    void DriveTo(double percent) {
        for (int frame = 0; frame < 60 * 30 && Follower().Percent() < percent; ++frame) StepFrames(1);
    }
    /// Drags across the screen so that the vehicle rides `lane` units right of the road's centre.
    void SteerTo(float lane) {
        const float sensibility = InputController::Instance()->inputSensibility;
        const float pixels = (lane - lane_) * 150 / sensibility;
        lane_ = lane;
        Play(fmt::format("0 drag 270 480 {} 480 10\n", 270 + pixels));
        StepFrames(12);
    }

    float lane_ = 0;
};

TEST_F(GateRowsTest, SteeringThroughChosenGatesOfLevelOneSetsThePowerRowByRow) {
    const glm::vec2 start = ButtonCentre("Start Button");
    Play(fmt::format("0 tap {} {}\n", start.x, start.y));
    StepFrames(3);
    ASSERT_TRUE(Manager().gameStarted());
    ASSERT_FLOAT_EQ(Player().Power(), 10);

    struct Row {
        double percent;
        float lane;
        float power;
        const char* gate;
    };
    const Row rows[] = {
        {0.22, -1.9f, 20, "left: +10, not -5"},
        {0.42, 1.9f, 40, "right: x2, not a wider roller"},
        {0.62, 0, 55, "middle of three: +15, between /2 and a taller roller"},
        {0.82, -1.9f, 110, "left: x2, not -20"},
    };
    for (const Row& row : rows) {
        DriveTo(row.percent - 0.08);
        SteerTo(row.lane);
        DriveTo(row.percent + 0.03);
        EXPECT_FLOAT_EQ(Player().Power(), row.power) << row.gate;
    }
    EXPECT_TRUE(Player().IsAlive());
    EXPECT_EQ(Find("Roller")->GetTransform().LocalScale(), glm::vec3(1)) << "no size gate was taken";
}

}  // namespace
}  // namespace e2e
