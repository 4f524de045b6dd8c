/*
 * Walks through the game's screens as a player would: start, steer, lose, win, pause and retry.
 * Taps are aimed at the centres of the real buttons and turned into script lines, and the tests
 * then step frames and look at the panels, the follower's progress and the saved counters. Where
 * only the outcome matters, a loss or a win is forced directly instead of being played out.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "GameFixture.h"
#include "core/GameLevelsController.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace e2e {
namespace {

using PlayTest = GameFixture;

// Returns one script line with its newline, so that several taps and drags can be joined into one
// script for Play.
std::string Tap(glm::vec2 at, int frame = 0) { return fmt::format("{} tap {} {}\n", frame, at.x, at.y); }

TEST_F(PlayTest, TapStartSteerAndReachTheEndOfTheRoad) {
    EXPECT_TRUE(IsShown("Start Button"));
    EXPECT_FALSE(IsShown("Completed Panel"));
    StepFrames(30);
    // The 30 frames before this give the runner time to move if it wrongly could.
    EXPECT_EQ(Follower().Percent(), 0) << "nothing moves before the start button";

    // Down the left lane every gate row leaves some power: +10, a wider roller, /2, x2.
    Play(Tap(ButtonCentre("Start Button")) + "20 drag 270 480 70 480 30\n");
    StepFrames(5);
    EXPECT_TRUE(Manager().gameStarted());
    EXPECT_FALSE(IsShown("Start Button"));
    StepFrames(60);
    EXPECT_GT(Follower().Percent(), 0.05);
    EXPECT_LT(Follower().offsetModifier.keys[0].offset.x, -1.5f) << "the drag steered to the left";

    for (int frame = 0; frame < 60 * 30 && !Manager().isfighting; ++frame) StepFrames(1);
    EXPECT_TRUE(Manager().isfighting) << "the end of the road starts the boss fight";
    EXPECT_NEAR(Follower().Percent(), 1, 1e-6);
    EXPECT_TRUE(IsShown("Attack Button"));
    EXPECT_FALSE(IsShown("Completed Panel"));
    EXPECT_FALSE(IsShown("Fail Panel"));
}

TEST_F(PlayTest, ALossShowsTheFailPanelAndRetryReplaysTheSameLevel) {
    Play(Tap(ButtonCentre("Start Button")));
    StepFrames(30);
    // Takes away exactly the power there is, which brings it to zero and ends the run without
    // needing an enemy.
    Player().AddPower(-Player().Power());
    StepFrames(1);
    EXPECT_TRUE(IsShown("Fail Panel"));
    const double stoppedAt = Follower().Percent();
    StepFrames(30);
    EXPECT_EQ(Follower().Percent(), stoppedAt) << "a dead runner stands";

    Play(Tap(ButtonCentre("Fail Retry Button")));
    StepFrames(4);
    EXPECT_FALSE(IsShown("Fail Panel"));
    EXPECT_TRUE(IsShown("Start Button"));
    EXPECT_EQ(GameLevelsController::Instance()->CurrentGameLevelIndex(), 0);
    EXPECT_EQ(Find("Level 1") != nullptr, true);
}

TEST_F(PlayTest, NextAdvancesToLevelTwoAndTheCountersSurviveARestart) {
    Play(Tap(ButtonCentre("Start Button")));
    StepFrames(5);
    // Raises the win event directly, which skips the road and the boss; the panel is checked one
    // frame later.
    Manager().OnGameWon.Invoke();
    StepFrames(1);
    ASSERT_TRUE(IsShown("Completed Panel"));
    Play(Tap(ButtonCentre("Next Button")));
    StepFrames(4);
    EXPECT_NE(Find("Level 2"), nullptr);
    EXPECT_EQ(Find("Level 1"), nullptr);
    EXPECT_EQ(GameLevelsController::Instance()->RealLevelIndex(), 2);

    // The new world has to find its level from the saved preferences alone. The saved index counts
    // from 0, so 1 means "Level 2".
    RestartWorld();
    StartGame();
    EXPECT_NE(Find("Level 2"), nullptr);
    EXPECT_EQ(GetWorld().Preferences().GetInt("GAME_LEVEL_INDEX"), 1);
    EXPECT_EQ(GetWorld().Preferences().GetInt("levelFake"), 1);
}

TEST_F(PlayTest, TheScreensShowTheLevelNumberAndTheBarHowFarAlongTheRoadTheRunnerIs) {
    // Both helpers look the object up on each call, so they still work after the restart below
    // replaces the world.
    const auto text = [this](const char* name) { return Find(name)->GetComponent<engine::Text>()->text; };
    const auto progress = [this] { return Find("Level Progress Fill")->GetComponent<engine::UiImage>()->fillAmount; };
    // The counter is written before the restart because the screens of the newly started game are
    // to show it.
    GetWorld().Preferences().SetInt(GameLevelsController::REAL_LEVEL_INDEX, 7);
    RestartWorld();
    StartGame();
    EXPECT_EQ(text("Level Label"), "LEVEL 7") << "the level counter that keeps counting past the last level";
    EXPECT_EQ(progress(), 0);

    Play(Tap(ButtonCentre("Start Button")));
    StepFrames(240);
    EXPECT_TRUE(IsShown("Level Progress"));
    EXPECT_NEAR(progress(), Follower().Percent(), 0.005);
    EXPECT_GT(progress(), 0.2f);

    for (int frame = 0; frame < 60 * 30 && !IsShown("Completed Panel"); ++frame) StepFrames(1);
    StepFrames(1);
    EXPECT_EQ(progress(), 1);
    EXPECT_EQ(text("Completed Level"), "LEVEL 7");
    EXPECT_EQ(text("Fail Level"), "LEVEL 7");
}

TEST_F(PlayTest, PauseStopsTimeAndItsRetryReloadsAtNormalSpeed) {
    // Both centres are read before the script runs. The pause tap comes at frame 10, and the 14
    // frames stepped next reach past it.
    Play(Tap(ButtonCentre("Start Button")) + Tap(ButtonCentre("Pause Button"), 10));
    StepFrames(14);
    EXPECT_TRUE(IsShown("Pause Panel"));
    EXPECT_EQ(GetWorld().GetTime().timeScale, 0);
    const double pausedAt = Follower().Percent();
    // Frames go on being stepped while the time scale is 0, so an unchanged percentage shows that
    // the runner obeys the scale.
    StepFrames(20);
    EXPECT_EQ(Follower().Percent(), pausedAt);
    Play(Tap(ButtonCentre("Retry Button")));
    StepFrames(4);
    // The retry has to undo the pause as well, or the reloaded level would start frozen.
    EXPECT_EQ(GetWorld().GetTime().timeScale, 1);
    EXPECT_FALSE(IsShown("Pause Panel"));
    EXPECT_TRUE(IsShown("Start Button"));
}

}  // namespace
}  // namespace e2e
