/*
 * Rides level two down the left lane and checks the power after each meeting: a beaten or tied
 * enemy adds its power, a stronger one takes half of its own.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace e2e {
namespace {

class LevelTwoEnemiesTest : public GameFixture {
  protected:
    // The index counts from 0, so 1 loads "Level 2".
    LevelTwoEnemiesTest() { StartOnLevel(1); }
};

TEST_F(LevelTwoEnemiesTest, DownTheLeftLaneThePlayerBeatsOneEnemyIsHurtByTheNextAndTiesTheThird) {
    ASSERT_NE(Find("Level 2"), nullptr);
    const glm::vec2 start = ButtonCentre("Start Button");
    Play(fmt::format("0 tap {} {}\n20 drag 270 480 70 480 30\n", start.x, start.y));

    struct Meeting {
        double after;
        float power;
        const char* what;
    };
    // From 10: 10 + 20 + 12 = 42, then 42 - 10 - 40 / 2 = 12, then 12 + 12 = 24.
    const Meeting meetings[] = {
        {0.30, 42, "+20, then an enemy of 12 absorbed"},
        {0.50, 12, "-10, then an enemy of 40 takes half of its power"},
        {0.70, 24, "a narrower roller, then an enemy of 12 tied"},
    };
    for (const Meeting& meeting : meetings) {
        DriveTo(meeting.after);
        EXPECT_FLOAT_EQ(Player().Power(), meeting.power) << meeting.what;
    }
    EXPECT_TRUE(Player().IsAlive());
    EXPECT_FALSE(IsShown("Fail Panel"));
}

}  // namespace
}  // namespace e2e
