/*
 * Checks curve evaluation on the keys, between them and outside their range, and on a curve
 * without keys, which gives 0.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"

namespace animtest {
namespace {

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsTheEndValuesOutside) {
    const engine::AnimationCurve linear{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
    // Flat tangents ease each segment: 0.5 s is a quarter of the way from 0 to 4, where the weight
    // is 3/16 - 2/64 = 0.15625, giving 0.625.
    const engine::AnimationCurve eased{{{0, 0, 0, 0}, {2, 4, 0, 0}, {3, 1, 0, 0}}};
    struct Case {
        const engine::AnimationCurve& curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {linear, 0.25f, 0.25f}, {linear, 1, 1}, {linear, 3, 1},      {linear, -1, 0}, {eased, 1, 2},
        {eased, 0.5f, 0.625f},  {eased, 2, 4},  {eased, 2.5f, 2.5f}, {eased, 9, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
    EXPECT_EQ(engine::AnimationCurve{}.Evaluate(0.5f), 0) << "no keys";
}

}  // namespace
}  // namespace animtest
