/*
 * Drives the four gate rows of the first level in order and compares the power after each with a
 * running total: 10 + 10 = 20, x2 = 40, + 15 = 55, x2 = 110.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace e2e {
namespace {

using GateRowsTest = GameFixture;

TEST_F(GateRowsTest, SteeringThroughChosenGatesOfLevelOneSetsThePowerRowByRow) {
    TapStart();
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
        // Steering starts 0.08 before the row and the power is read 0.03 past it, so the row at
        // 0.22 is covered from 0.14 to 0.25.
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
