/*
 * Checks when a timer controller times out, ends or repeats, and how its progress bar follows. The
 * fixture builds a bar from a content object and a fill image, and MakeTimer connects it to a
 * recording timer with a trigger around it. Enter notes the entry frame, and FramesOf turns the
 * logged calls into offsets from it. MakeTimer has to run before Enter, so that there is a trigger
 * to enter.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "InteractionFixture.h"
#include "platform/ui/UiImage.h"
#include "ui/ProgressBar.h"

using ::testing::ElementsAre;

namespace interactiontest {
namespace {

class TimerInteractionControllerTest : public InteractionFixture {
protected:
    TimerInteractionControllerTest() : content(Create("bar")), player(MakeActor("player")) {
        auto& image = Create("fill").AddComponent<engine::UiImage>();
        // The fill hangs under the content object, so hiding the content hides the whole bar.
        image.GetTransform().SetParent(&content.GetTransform(), false);
        fill = &image;
        bar = &Make<ProgressBar>("progress", R"({"content": 1, "fill": 2})", {&content, &image});
    }

    RecordingTimer& MakeTimer(const std::string& fields) {
        // The bar is the first and only object in the list, so the JSON of a test refers to it as
        // "progress": 1.
        RecordingTimer& timer = Make<RecordingTimer>("timer", fields, {bar});
        MakeTrigger(timer);
        // Gives the timer a frame before the player enters, which lets the first test see the bar
        // already hidden.
        StepFrames(1);
        return timer;
    }
    /// Moves the player in and runs the frame of the entry.
    void Enter() {
        MoveTo(player, kInside);
        StepFrames(1);
        entered = Frame();
    }
    /// Frames from the entry to each logged call of `operation`.
    std::vector<int64_t> FramesOf(const std::string& operation) const {
        std::vector<int64_t> frames;
        for (const std::string& call : calls) {
            // The dot in front of the name makes the whole operation match, not just the tail of a
            // longer one.
            if (call.ends_with("." + operation)) frames.push_back(std::stoll(call) - static_cast<int64_t>(entered));
        }
        return frames;
    }
    bool Shown() const { return content.ActiveSelf(); }

    engine::SceneObject& content;
    engine::UiImage* fill = nullptr;
    ProgressBar* bar = nullptr;
    InteractionActor& player;
    uint64_t entered = 0;
};

TEST_F(TimerInteractionControllerTest, OnceTimesOutAfterTheTimeoutPlusTwoStateFramesThenEndsAndHidesTheBar) {
    RecordingTimer& timer = MakeTimer(R"({"repeats": false, "timeout": 1, "progress": 1})");
    EXPECT_FALSE(Shown()) << "hidden before the first interaction";

    Enter();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(timer.Progress(), 0) << "TransitionIn does not count";
    StepFrames(1);
    EXPECT_FLOAT_EQ(timer.Progress(), kFrameDelta) << "the count starts two frames after the start";

    // Thirty more frames bring the count to 31/60, about 0.52 s of the 1 s timeout, which lies
    // inside the bounds checked for the fill.
    StepSeconds(0.5);
    EXPECT_TRUE(Shown());
    EXPECT_GT(fill->fillAmount, 0.3f);
    EXPECT_LT(fill->fillAmount, 0.6f);

    StepSeconds(1.0);
    const std::vector<int64_t> timeouts = FramesOf("Timeout");
    ASSERT_EQ(timeouts.size(), 1u);
    // Counting starts at offset 2, so the 60th counted frame is offset 2 + 59 = 61. The tolerance
    // of one frame allows for rounding when 1/60 is added up.
    EXPECT_NEAR(timeouts[0], 2 + 59, 1) << "60 counted frames of 1/60 s after the two state frames";
    EXPECT_THAT(FramesOf("End"), ElementsAre(timeouts[0] + 1));
    EXPECT_FALSE(timer.IsInteracting());
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
}

TEST_F(TimerInteractionControllerTest, RepeatingTimesOutAboutOnceASecondUntilTheActorLeaves) {
    RecordingTimer& timer = MakeTimer(R"({"timeout": 1, "progress": 1})");
    Enter();
    // 3.5 s are 210 frames. Timeouts fall near offsets 61, 121 and 181, and the fourth would come
    // near 241, so exactly three are logged.
    StepSeconds(3.5);
    const std::vector<int64_t> timeouts = FramesOf("Timeout");
    ASSERT_EQ(timeouts.size(), 3u);
    EXPECT_NEAR(timeouts[1] - timeouts[0], 60, 1);
    EXPECT_NEAR(timeouts[2] - timeouts[1], 60, 1);
    EXPECT_TRUE(timer.IsInteracting());

    MoveTo(player, kOutside);
    StepFrames(1);
    EXPECT_FALSE(timer.IsInteracting());
    EXPECT_FALSE(Shown());
}

TEST_F(TimerInteractionControllerTest, AZeroTimeoutTimesOutEveryFrameWithTheBarFull) {
    RecordingTimer& timer = MakeTimer(R"({"timeout": 0, "progress": 1})");
    Enter();
    StepFrames(5);
    // Offsets 0 and 1 are the begin and the transition; from offset 2 on each frame times out.
    // Progress has to read 1 here although the timeout it is measured against is 0.
    EXPECT_THAT(FramesOf("Timeout"), ElementsAre(2, 3, 4, 5));
    EXPECT_FLOAT_EQ(timer.Progress(), 1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

TEST_F(TimerInteractionControllerTest, ADisabledTimerHoldsItsCountAndHidesTheBar) {
    RecordingTimer& timer = MakeTimer(R"({"timeout": 1, "progress": 1})");
    // Switched off before the player enters, so the interaction runs for two seconds without
    // counting a single frame.
    timer.timerEnabled = false;
    Enter();
    StepSeconds(2);
    EXPECT_TRUE(FramesOf("Timeout").empty());
    EXPECT_FLOAT_EQ(timer.Progress(), 0);
    EXPECT_FALSE(Shown());

    timer.timerEnabled = true;
    StepFrames(1);
    EXPECT_TRUE(Shown());
    // One frame after switching on, the count is exactly one frame long, so the disabled time was
    // not added afterwards.
    EXPECT_FLOAT_EQ(timer.Progress(), kFrameDelta);
}

TEST_F(TimerInteractionControllerTest, PerActorInstancesTakeTheTimerSettingsAndTheBar) {
    // With allowMultiple the timer acts as a maker: the player's interaction runs on an instance
    // of its own, which has to take over the timeout, the repeat setting and the bar.
    RecordingTimer& maker =
        MakeTimer(R"({"allowMultiple": true, "repeats": false, "timeout": 0.5, "progress": 1})");
    Enter();
    EXPECT_TRUE(Shown()) << "the instance shows the maker's bar";
    EXPECT_NE(maker.GetInstance(&player), &maker) << "the maker hands out the player's instance";
    StepSeconds(1);
    const std::vector<int64_t> timeouts = FramesOf("Timeout");
    ASSERT_EQ(timeouts.size(), 1u);
    // 0.5 s are 30 counted frames, so the timeout is due at offset 2 + 29 = 31 and the end one
    // frame later, well within the second stepped above.
    EXPECT_NEAR(timeouts[0], 2 + 29, 1);
    EXPECT_THAT(FramesOf("End"), ElementsAre(timeouts[0] + 1));
    std::vector<RecordingTimer*> timers;
    maker.GetSceneObject().GetComponents(timers);
    // Only the maker may be left on the object, since the instance is done after its single
    // timeout.
    EXPECT_THAT(timers, ElementsAre(&maker)) << "the instance destroyed itself";
    EXPECT_FALSE(maker.IsInteracting());
}

}  // namespace
}  // namespace interactiontest
