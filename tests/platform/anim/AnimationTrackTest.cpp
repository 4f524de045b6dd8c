/*
 * Plays clips with keyframe tracks and compares the local transforms of a rig's object, Body and
 * Arm with values worked out by hand. Quarter-second frames put the samples at simple fractions
 * between keys. The helpers compare with a tolerance and put the actual difference into the
 * failure message.
 */
#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "AnimTestFixture.h"

namespace animtest {
namespace {

testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected) {
    if (glm::distance(actual, expected) < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the limit accepts about 1.6 degrees.
testing::AssertionResult SameRotation(glm::quat actual, glm::quat expected) {
    if (std::abs(glm::dot(actual, expected)) > 1 - 1e-4f) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "turned " << glm::degrees(glm::angle(glm::inverse(expected) * actual)) << " degrees away";
}

glm::quat AboutY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

using AnimationTrackTest = AnimFixture;

TEST_F(AnimationTrackTest, KeyframeTracksMoveTheObjectAndItsPartsByPathAndWrapWithTheLoop) {
    // The tracks differ in where their keys lie: the arm's scale has none before 0.5 s and the
    // object's position none after it, which tests holding at both ends. Body mixes the two ways
    // of writing a rotation, Euler angles and a quaternion of 90 degrees about Y, so a quarter of
    // the way is 22.5 degrees.
    WriteClip("clips/walk.asset.json", R"({"length": 1, "loop": true, "tracks": [
        {"path": "Body/Arm",
         "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}],
         "eulerAngles": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}],
         "scale": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]},
        {"path": "Body",
         "rotation": [{"time": 0, "value": [0, 0, 0]},
                      {"time": 1, "value": {"x": 0, "y": 0.70710678, "z": 0, "w": 0.70710678}}]},
        {"path": "", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 4]}]}]})");
    WriteController("controllers/walk.asset.json",
                    R"({"states": [{"name": "Walk", "clip": "clips/walk.asset.json"}]})");
    Rig rig = MakeRig("controllers/walk.asset.json");

    StepFrames(1, 0.25f);
    EXPECT_TRUE(Near(rig.arm.LocalPosition(), {0.5f, 0, 0}));
    EXPECT_TRUE(SameRotation(rig.arm.LocalRotation(), AboutY(90)));
    EXPECT_TRUE(Near(rig.arm.LocalScale(), {1, 1, 1})) << "held before the first key";
    EXPECT_TRUE(SameRotation(rig.body.LocalRotation(), AboutY(22.5f)));
    EXPECT_TRUE(Near(rig.object.GetTransform().LocalPosition(), {0, 0, 2}))
        << "an empty path moves the object itself";

    StepFrames(1, 0.25f);
    // Now at 0.75 s. The arm has turned 270 of its 360 degrees, which shows that the angles are
    // blended as numbers: as quaternions, 0 and 360 are the same rotation and the arm would not
    // turn. Its scale is halfway from 1 to 3.
    StepFrames(1, 0.25f);
    EXPECT_TRUE(Near(rig.arm.LocalPosition(), {1.5f, 0, 0}));
    EXPECT_TRUE(SameRotation(rig.arm.LocalRotation(), AboutY(270))) << "Euler keys turn the long way round";
    EXPECT_TRUE(Near(rig.arm.LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(rig.object.GetTransform().LocalPosition(), {0, 0, 4})) << "held after the last key";

    StepFrames(1, 0.25f);
    // At 1.25 s the loop is 0.25 s into its second pass, so the first frame's positions return.
    StepFrames(1, 0.25f);
    EXPECT_TRUE(Near(rig.arm.LocalPosition(), {0.5f, 0, 0})) << "the second pass";
    EXPECT_TRUE(Near(rig.object.GetTransform().LocalPosition(), {0, 0, 2}));
}

TEST_F(AnimationTrackTest, AClipThatDoesNotLoopHoldsItsLastPose) {
    WriteClip("clips/fall.asset.json", R"({"length": 0.5, "tracks": [
        {"path": "Body", "position": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]})");
    WriteController("controllers/fall.asset.json",
                    R"({"states": [{"name": "Fall", "clip": "clips/fall.asset.json"}]})");
    Rig rig = MakeRig("controllers/fall.asset.json");
    StepFrames(1, 0.25f);
    EXPECT_TRUE(Near(rig.body.LocalPosition(), {0, 0.5f, 0}));
    // The total is 1 s of a 0.5 s clip. The pose stays at the last key while normalized time keeps
    // counting past 1, to 2.
    StepFrames(3, 0.25f);
    EXPECT_TRUE(Near(rig.body.LocalPosition(), {0, 0, 0}));
    EXPECT_NEAR(rig.animator.NormalizedTime(), 2, 1e-6);
}

}  // namespace
}  // namespace animtest
