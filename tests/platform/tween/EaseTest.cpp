/*
 * Pins EaseEvaluate at known points. A table checks one time for each listed curve to within 1e-5,
 * and a loop over the enum then checks the ends exactly: 0 up to time 0, 1 from time 1 on, and no
 * jump just inside either.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace engine::tween {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class TweenEaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseValues, MatchTheKnownCurves) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-5f);
}

// Ease::InOutQuad at 0.25 is 2 · 0.25² = 0.125. In and Out forms mirror each other, so OutBack at
// 0.5 is 1 - (-0.0876975) = 1.0876975.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenEaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::InOutBounce, 0.75f, 0.8828125f}));

TEST(TweenEase, EveryEaseStartsAndLandsExactlyAndHoldsOutsideZeroToOne) {
    // Reaches the whole enum only while its values run on from 0 and InOutBounce is the last.
    for (int index = 0; index <= static_cast<int>(Ease::InOutBounce); ++index) {
        const auto ease = static_cast<Ease>(index);
        SCOPED_TRACE(index);
        EXPECT_EQ(EaseEvaluate(ease, 0), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 1), 1.0f);
        EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 1.5f), 1.0f);
        EXPECT_NEAR(EaseEvaluate(ease, 0.0001f), 0.0f, 0.02f) << "no jump at the start";
        EXPECT_NEAR(EaseEvaluate(ease, 0.9999f), 1.0f, 0.02f) << "no jump at the end";
    }
}

}  // namespace
}  // namespace engine::tween
