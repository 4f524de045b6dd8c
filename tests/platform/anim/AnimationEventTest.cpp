/*
 * Steps animators through clips with events and compares the calls that reach the receivers. The
 * tests write a clip and a controller, build a rig, and then choose frame lengths so that a frame
 * stops short of an event, passes it, or covers several passes of the clip. The last two tests
 * cover events that change the animator while its own frame is still being worked through.
 */
#include <gmock/gmock.h>

#include "AnimTestFixture.h"
#include "platform/anim/AnimationSystem.h"

using testing::ElementsAre;

namespace animtest {
namespace {

class AnimationEventTest : public AnimFixture {
  protected:
    /// A controller whose only state plays `clipFields`.
    Rig RigPlaying(std::string_view clipFields) {
        WriteClip("clips/only.asset.json", clipFields);
        WriteController("controllers/only.asset.json",
                        R"({"states": [{"name": "Only", "clip": "clips/only.asset.json"}]})");
        return MakeRig("controllers/only.asset.json");
    }
};

TEST_F(AnimationEventTest, FiresOnceInTheFrameThatPassesItsTime) {
    Rig rig = RigPlaying(R"({"length": 1, "loop": true, "events": [{"time": 0.4, "method": "AttackHit"}]})");
    // Three frames end at 0.375 s, just short of the event at 0.4 s, and the fourth ends at 0.5 s.
    // The next four reach 1.0 s without a second call, and the last four reach 1.5 s, past the
    // event's second time at 1.4 s.
    StepFrames(3, 0.125f);
    EXPECT_TRUE(rig.receiver.calls.empty());
    StepFrames(1, 0.125f);
    EXPECT_EQ(rig.receiver.calls.size(), 1u);
    StepFrames(4, 0.125f);
    EXPECT_EQ(rig.receiver.calls.size(), 1u) << "once per pass";
    StepFrames(4, 0.125f);
    EXPECT_EQ(rig.receiver.calls.size(), 2u) << "and again on the next pass";
}

// One frame of `delta` seconds from `start` seconds into a 1 s clip with an event at 0.4 s.
struct BigFrame {
    const char* label;
    bool loop;
    float start;
    float delta;
    // Applies to the measured frame alone; `start` is reached before it is set.
    float speed;
    // Calls made by the big frame itself, without those made on the way to `start`.
    size_t calls;
};

void PrintTo(const BigFrame& test, std::ostream* out) {
    *out << test.label;
}

const BigFrame kBigFrames[] = {
    {"SkipsOverTheEvent", true, 0.3f, 0.9f, 1, 1},
    {"CoversTwoPasses", true, 0.3f, 2.0f, 1, 2},
    {"CoversTwoPassesAtDoubleSpeed", true, 0.3f, 0.9f, 2, 2},
    {"WrapsButStopsShortOfTheEvent", true, 0.5f, 0.8f, 1, 0},
    {"RunsPastTheEndOfAClipThatDoesNotLoop", false, 0.3f, 2.0f, 1, 1},
    {"StartsPastTheEventOfAClipThatDoesNotLoop", false, 0.5f, 2.0f, 1, 0},
};

class AnimationBigFrameTest : public AnimationEventTest, public testing::WithParamInterface<BigFrame> {};

TEST_P(AnimationBigFrameTest, FiresEveryPassTheFrameCovers) {
    const BigFrame& test = GetParam();
    Rig rig = RigPlaying(fmt::format(
        R"({{"length": 1, "loop": {}, "events": [{{"time": 0.4, "method": "AttackHit"}}]}})", test.loop));
    // Raises the limit on a frame's length so that the 2 s frames are not cut short.
    GetWorld().GetTime().maximumDeltaTime = 10;
    StepFrames(1, test.start);
    // Cases that start at 0.5 s have already had one call by now, so it is subtracted below.
    const size_t before = rig.receiver.calls.size();
    rig.animator.speed = test.speed;
    StepFrames(1, test.delta);
    EXPECT_EQ(rig.receiver.calls.size() - before, test.calls);
}

INSTANTIATE_TEST_SUITE_P(Frames, AnimationBigFrameTest, testing::ValuesIn(kBigFrames),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimationEventTest, CallsEveryDeclaringComponentInTimeOrderWithItsArgumentAcrossTheWrap) {
    // The events are listed out of time order on purpose. The two at 0.1 s keep their order in the
    // file, and the Step without an argument receives 0.
    Rig rig = RigPlaying(R"({"length": 1, "loop": true, "events": [
        {"time": 0.9, "method": "Step", "argument": 2},
        {"time": 0.1, "method": "Count", "argument": 7},
        {"time": 0.5, "method": "Flag", "argument": true},
        {"time": 0, "method": "Shout", "argument": "go"},
        {"time": 0.1, "method": "Step"}]})");
    StepFrames(1, 0.25f);
    EXPECT_THAT(rig.receiver.calls, ElementsAre("Shout(go)", "Count(7)", "Step(0)"));
    Receiver& second = rig.object.AddComponent<Receiver>();
    // The frame from 0.25 to 0.5 s includes its end, so Flag fires here and not again in the next
    // frame, which starts at 0.5 s.
    StepFrames(1, 0.25f);
    EXPECT_THAT(second.calls, ElementsAre("Flag(true)"))
        << "a component added later is bound at the next step";
    rig.receiver.calls.clear();
    GetWorld().GetTime().maximumDeltaTime = 1;
    StepFrames(1, 0.7f);  // 0.5 .. 1.2
    EXPECT_THAT(rig.receiver.calls, ElementsAre("Step(2)", "Shout(go)", "Count(7)", "Step(0)"));
    EXPECT_THAT(second.calls, ElementsAre("Flag(true)", "Step(2)", "Shout(go)", "Count(7)", "Step(0)"));
}

TEST_F(AnimationEventTest, AnEventThatSwitchesStateStopsTheRestOfItsClip) {
    WriteIdleAttack();
    WriteClip("clips/strike.asset.json", R"({"length": 1, "events": [
        {"time": 0.1, "method": "GoIdle"}, {"time": 0.2, "method": "AttackHit"}]})");
    WriteController("controllers/strike.asset.json", R"({"states": [
        {"name": "Strike", "clip": "clips/strike.asset.json"},
        {"name": "Idle", "clip": "clips/idle.asset.json"}]})");
    Rig rig = MakeRig("controllers/strike.asset.json");
    // One frame passes both events, yet GoIdle cancels AttackHit. Idle also gets none of the
    // frame's remaining time, so it stands at 0.
    StepFrames(1, 0.3f);
    EXPECT_THAT(rig.receiver.calls, ElementsAre("GoIdle"));
    EXPECT_TRUE(rig.animator.IsInState("Idle"));
    EXPECT_EQ(rig.animator.NormalizedTime(), 0);
}

TEST_F(AnimationEventTest, AnEventThatDeactivatesItsObjectStopsThatAnimatorOnly) {
    WriteClip("clips/idle.asset.json", R"({"length": 1, "loop": true, "events": [
        {"time": 0.1, "method": "Vanish"}, {"time": 0.2, "method": "AttackHit"}]})");
    WriteController("controllers/vanish.asset.json",
                    R"({"states": [{"name": "Idle", "clip": "clips/idle.asset.json"}]})");
    Rig first = MakeRig("controllers/vanish.asset.json", "First");
    Rig second = MakeRig("controllers/vanish.asset.json", "Second");
    auto& system = engine::AnimationSystem::Of(GetWorld());
    // Both animators leave the system while it is stepping them. The second must still get its
    // turn after the first is gone, and neither may reach AttackHit at 0.2 s.
    StepFrames(1, 0.3f);
    EXPECT_THAT(first.receiver.calls, ElementsAre("Vanish"));
    EXPECT_THAT(second.receiver.calls, ElementsAre("Vanish"));
    EXPECT_EQ(system.AnimatorCount(), 0u);
    first.object.SetActive(true);
    EXPECT_EQ(system.AnimatorCount(), 1u);
    // This passes 0.1 s but not 0.2 s. Had the clip resumed where it stopped, Vanish would not
    // have been called again.
    StepFrames(1, 0.15f);
    EXPECT_THAT(first.receiver.calls, ElementsAre("Vanish", "Vanish")) << "enabled again, it starts over";
}

}  // namespace
}  // namespace animtest
