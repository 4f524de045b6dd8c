/*
 * Lays tweens, intervals and callbacks into sequences, steps the world's frames, 60 to the second,
 * and checks positions, durations and the order of callbacks. Most parts are linear, so a position
 * follows directly from the time spent in its part.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "support/WorldFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

using namespace engine::tween;

class TweenSequenceTest : public WorldFixture {
protected:
    // The closure keeps its own copy of the name, since it runs long after Record has returned.
    std::function<void()> Record(std::string call) {
        return [this, call] { calls.push_back(call); };
    }
    Tween LinearX(Transform& target, float end, float duration) {
        return MoveX(target, end, duration).SetEase(Ease::Linear);
    }

    Transform& a = Create("a").GetTransform();
    Transform& b = Create("b").GetTransform();
    Transform& c = Create("c").GetTransform();
    Sequence sequence = Sequence::Create(GetWorld());
    std::vector<std::string> calls;
};

TEST_F(TweenSequenceTest, AppendedPartsPlayInTurnAndEachReadsItsStartWhenReached) {
    int firstUpdates = 0;
    // Both parts move the same axis. At 1.5 s the second has gone from 5 halfway to 10, which is
    // 7.5; had it read its start when it was made, it would stand at 5.
    sequence.Append(LinearX(a, 5, 1).OnUpdate([&] { ++firstUpdates; })).Append(LinearX(a, 10, 1));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2);
    StepFrames(90);
    EXPECT_NEAR(a.Position().x, 7.5f, 1e-3f);
    EXPECT_EQ(firstUpdates, 60) << "a finished part is left alone";
    StepFrames(30);
    EXPECT_EQ(a.Position().x, 10);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, InsertedPartsStartAtTheirTimeAndJoinedOnesWithTheLastAppend) {
    constexpr float d = 1;
    // The parts run from 0 to 1, 0.3 to 0.8 and 0 to 0.4 s. Join goes back to the start of the
    // last Append, not to that of the Insert before it.
    sequence.Append(LinearX(a, 10, d))
        .Insert(0.3f * d, MoveY(b, 10, 0.5f).SetEase(Ease::Linear))
        .Join(MoveZ(c, 10, 0.4f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(sequence.Duration(), d);
    StepFrames(12);
    EXPECT_NEAR(a.Position().x, 2, 1e-3f);
    EXPECT_EQ(b.Position().y, 0) << "not reached yet";
    EXPECT_NEAR(c.Position().z, 5, 1e-3f) << "joined with the append at 0";
    // This brings the time to 0.5 s, so b is 0.2 s into its 0.5 s and stands at 4.
    StepFrames(18);
    EXPECT_NEAR(b.Position().y, 4, 1e-3f);
    EXPECT_EQ(c.Position().z, 10);
    StepFrames(30);
    EXPECT_EQ(glm::vec3(a.Position().x, b.Position().y, c.Position().z), glm::vec3(10));

    Sequence longer = Sequence::Create(GetWorld());
    longer.Append(LinearX(a, 0, d)).Insert(0.9f * d, LinearX(b, 0, 0.5f));
    EXPECT_FLOAT_EQ(longer.Duration(), 1.4f) << "a part that ends later moves the end out";
}

TEST_F(TweenSequenceTest, IntervalsAndCallbacksTakeTheirPlacesOnTheTimeline) {
    // The marks are start at 0, quarter at 0.25, moved at 0.5 and the last two at 1 s. The quarter
    // callback is laid last but runs by its time, not by the order of the calls.
    sequence.InsertCallback(0, Record("start"))
        .Append(LinearX(a, 1, 0.5f).OnComplete(Record("moved")))
        .AppendInterval(0.5f)
        .AppendCallback(Record("after the interval"))
        .InsertCallback(0.25f, Record("quarter"));
    sequence.OnComplete(Record("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1);
    // The checks fall at about 0.02, 0.32, 0.62, 0.92 and 1.12 s, clear of the later marks, so
    // frame rounding cannot decide whether a callback has run.
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("start"));
    StepSeconds(0.3);
    EXPECT_THAT(calls, ElementsAre("start", "quarter"));
    StepSeconds(0.3);
    EXPECT_THAT(calls, ElementsAre("start", "quarter", "moved"));
    StepSeconds(0.3);
    EXPECT_EQ(calls.size(), 3u);
    StepSeconds(0.2);
    EXPECT_THAT(calls, ElementsAre("start", "quarter", "moved", "after the interval", "done"));
}

TEST_F(TweenSequenceTest, TheSequenceEaseShapesItsWholeTimeline) {
    // InQuad turns half of the 2 s into 0.25 of the timeline, or 0.5 s, where a is halfway and b
    // has not been reached.
    sequence.Append(LinearX(a, 10, 1)).Append(LinearX(b, 10, 1)).SetEase(Ease::InQuad);
    StepFrames(60);  // half the time is a quarter of the timeline
    EXPECT_NEAR(a.Position().x, 5, 1e-3f);
    EXPECT_EQ(b.Position().x, 0);
    StepFrames(60);
    EXPECT_EQ(a.Position().x, 10);
    EXPECT_EQ(b.Position().x, 10);
}

TEST_F(TweenSequenceTest, KillingASequenceKillsItsPartsAndCompletingItCompletesThemInOrder) {
    Tween part = LinearX(b, 10, 1);
    sequence.Append(part);
    Sequence completed = Sequence::Create(GetWorld());
    completed.Append(LinearX(a, 5, 1).OnComplete(Record("first")))
        .Append(LinearX(a, 10, 1).OnComplete(Record("second")))
        .AppendCallback(Record("callback"))
        .OnComplete(Record("sequence"));
    StepFrames(30);
    sequence.Kill();
    EXPECT_FALSE(part.IsActive());
    const float heldAt = b.Position().x;
    // At 0.5 s the second part has not begun. Completing still runs both parts in turn, so a ends
    // on 10 and not on the first part's 5.
    completed.Kill(true);
    EXPECT_EQ(a.Position().x, 10);
    EXPECT_THAT(calls, ElementsAre("first", "second", "callback", "sequence"));
    StepFrames(60);
    EXPECT_EQ(b.Position().x, heldAt);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(TweenSequenceTest, PartsThatCannotBeLaidAreRefusedWithAWarning) {
    const std::string badPart = "tween: a sequence part must be an active tween that is in no sequence";
    const std::string closed = "tween: the sequence has started, ended or is nested and takes no more parts";
    Tween part = LinearX(a, 1, 1);
    sequence.Append(part);
    Sequence other = Sequence::Create(GetWorld());
    Tween killed = LinearX(b, 1, 1);
    killed.Kill();
    // Three refusals: a tween already in a sequence, the sequence itself, and a killed tween. None
    // of them adds to the duration.
    other.Append(part).Join(other).Insert(0, killed);
    EXPECT_EQ(log_.Count(badPart), 3u);
    EXPECT_FLOAT_EQ(other.Duration(), 0);

    // One frame is enough to start the sequence and close it to further parts.
    StepFrames(1);
    sequence.Append(LinearX(c, 1, 1)).AppendCallback(Record("stray")).AppendInterval(3);
    EXPECT_EQ(log_.Count(closed), 3u);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1);
    StepSeconds(2);
    EXPECT_TRUE(calls.empty()) << "a refused callback does not run on its own";
}

}  // namespace
}  // namespace engine::testing
