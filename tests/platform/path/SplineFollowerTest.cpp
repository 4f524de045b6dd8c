/*
 * Tests how a follower carries its object along a path, frame by frame. Each test builds followers
 * on the shared bend, steps the world, and compares the object's pose with the path evaluated at
 * the follower's percent. Several speeds are multiples of the path's length, which makes the
 * percent after a given time easy to work out whatever the exact length is.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <deque>

#include "PathTestSupport.h"
#include "platform/object/Transform.h"
#include "platform/path/SplineFollower.h"

namespace engine::testing {
namespace {

class PathFollowerTest : public PathFixture {
protected:
    SplineFollower& MakeFollower(float speed, FollowWrap wrap = FollowWrap::Stop) {
        SplineFollower& follower = Create("follower").AddComponent<SplineFollower>();
        follower.followSpeed = speed;
        follower.wrapMode = wrap;
        // Giving it the path also places the object at the start, which the first test checks
        // before a frame has run.
        follower.SetPath(&path);
        return follower;
    }
    int& CountEnds(SplineFollower& follower) {
        ends.push_back(0);
        int& count = ends.back();
        // The listener keeps a reference to the counter. A deque leaves references to its elements
        // valid when it grows at the end, so a second follower's counter does not break the first;
        // a vector could move them.
        follower.onEndReached.AddListener([&count] { ++count; });
        return count;
    }

    SplinePath& path = MakePath(bend);
    std::deque<int> ends;
};

TEST_F(PathFollowerTest, CoversItsSpeedInUnitsOfCurvedPathEverySecond) {
    SplineFollower& follower = MakeFollower(10);
    const Transform& transform = follower.GetTransform();
    ExpectNear(transform.Position(), path.Evaluate(0).position);
    glm::vec3 last = transform.Position();
    float covered = 0;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        const float step = glm::distance(last, transform.Position());
        // The straight distance between two frames is a little shorter than the curve between
        // them, hence the 2% of slack.
        EXPECT_NEAR(step, 10 * kFrameDelta, 10 * kFrameDelta * 0.02f) << "frame " << frame;
        covered += step;
        last = transform.Position();
    }
    EXPECT_NEAR(covered, 10, 0.05f);
    EXPECT_NEAR(follower.Percent() * path.Length(), 10, 1e-3);
    ExpectNear(transform.Forward(), path.Evaluate(follower.Percent()).forward);
    ExpectNear(transform.Up(), path.Evaluate(follower.Percent()).up);
}

TEST_F(PathFollowerTest, RaisesItsEndEventOnceAtTheEndAndAgainAfterAReset) {
    // Twice the length per second reaches the end after 0.5 s: the follower is at 0.9 after 0.45 s
    // and past the end after 0.55 s.
    SplineFollower& follower = MakeFollower(path.Length() * 2);
    const int& ended = CountEnds(follower);
    StepSeconds(0.45);
    EXPECT_EQ(ended, 0);
    StepSeconds(0.1);
    EXPECT_EQ(ended, 1);
    StepSeconds(1);
    EXPECT_EQ(ended, 1) << "standing at the end is not reaching it again";
    EXPECT_EQ(follower.Percent(), 1.0);
    ExpectNear(follower.GetTransform().Position(), path.Evaluate(1).position);
    follower.SetPercent(0.5);
    ExpectNear(follower.GetTransform().Position(), path.Evaluate(0.5).position);
    // From 0.5 another 0.3 s would cover 0.6 of the path, so the end is reached a second time.
    StepSeconds(0.3);
    EXPECT_EQ(ended, 2);
}

TEST_F(PathFollowerTest, LoopingStartsOverAndPingPongTurnsBackAtEachEnd) {
    const float lapsPerSecond = path.Length();
    SplineFollower& looping = MakeFollower(lapsPerSecond, FollowWrap::Loop);
    SplineFollower& bouncing = MakeFollower(lapsPerSecond, FollowWrap::PingPong);
    const int& loops = CountEnds(looping);
    const int& bounces = CountEnds(bouncing);
    // After 1.5 laps the looping one is halfway through its second lap, while the bouncing one has
    // turned at the end and is halfway back, facing the way it moves.
    StepSeconds(1.5);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(bounces, 1);
    EXPECT_NEAR(looping.Percent(), 0.5, 1e-3);
    EXPECT_NEAR(bouncing.Percent(), 0.5, 1e-3);
    ExpectNear(bouncing.GetTransform().Forward(), -path.Evaluate(bouncing.Percent()).forward);
    // At 2.5 laps the bouncing one has turned at the start and runs forward again; it meets the
    // end for the second time at 3.
    StepSeconds(1);
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(bounces, 1) << "the start is not the end";
    EXPECT_NEAR(bouncing.Percent(), 0.5, 1e-3);
    ExpectNear(bouncing.GetTransform().Forward(), path.Evaluate(bouncing.Percent()).forward);
    StepSeconds(1);
    EXPECT_EQ(bounces, 2);
}

TEST_F(PathFollowerTest, OffsetKeysPlaceItBesideAndAboveThePath) {
    SplineFollower& follower = MakeFollower(5);
    follower.offsetModifier.keys[0].offset = {2, 0.5f};
    // Offsets of keys that cover the same percent add up: from 0.5 on, 2 - 1 leaves 1 sideways,
    // while the 0.5 upward stays.
    follower.offsetModifier.keys.push_back({{-1, 0}, 0.5, 1});
    for (int second = 0; second < 4; ++second) {
        StepSeconds(1);
        const PathSample sample = path.Evaluate(follower.Percent());
        const float sideways = follower.Percent() >= 0.5 ? 1.0f : 2.0f;
        const glm::vec3 position = follower.GetTransform().Position();
        ExpectNear(position, sample.position + sample.right * sideways + sample.up * 0.5f);
        // The offset is square to the path, so the nearest point of the path is still the one the
        // follower stands at.
        EXPECT_NEAR(path.Project(position), follower.Percent(), 1e-3);
    }
}

TEST_F(PathFollowerTest, SwitchedOffOrWithoutAPathItLeavesTheTransformAlone) {
    SplineFollower& follower = MakeFollower(5);
    StepFrames(10);
    follower.follow = false;
    follower.GetTransform().SetPosition({50, 50, 50});
    const double percent = follower.Percent();
    StepFrames(10);
    EXPECT_EQ(follower.Percent(), percent);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(50));
    follower.follow = true;
    GetWorld().Destroy(path.GetSceneObject());
    StepFrames(1);  // the path lives to the end of this frame
    // Read only after the last frame that could still move the follower.
    const double lastPercent = follower.Percent();
    follower.GetTransform().SetPosition({50, 50, 50});
    StepFrames(10);
    EXPECT_EQ(follower.GetTransform().Position(), glm::vec3(50));
    EXPECT_EQ(follower.Percent(), lastPercent);
}

}  // namespace
}  // namespace engine::testing
