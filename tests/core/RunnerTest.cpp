/*
 * Plays a small runner game from scripted input: a manager, a swipe controller, a path and a
 * player that follows it. Input events are tied to frame numbers, so each test installs a script,
 * steps frames and reads the follower's percent or sideways offset. The player stands still until
 * OnGameStart is raised, and tests of movement raise it first. Power, pausing and level completion
 * are checked through the events the manager and player raise.
 */
#include <limits>

#include <gmock/gmock.h>

#include "core/GameManager.h"
#include "core/InputController.h"
#include "core/PlayerController.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"
#include "support/WorldFixture.h"

using engine::testing::WorldFixture;
using ::testing::ElementsAre;

namespace {

class RunnerTest : public WorldFixture {
protected:
    // The batch holds back the creation steps until it goes out of scope at the end of the
    // constructor. By then the fields below are set and the manager can find the player, whatever
    // order the objects were created in.
    RunnerTest() {
        // Like a scene load: everything exists before the creation steps run.
        engine::World::LifecycleBatch load(GetWorld(), engine::World::LifecycleBatch::Order::ExecutionOrder);
        manager = &Create("GameManager").AddComponent<GameManager>();
        input = &Create("Input").AddComponent<InputController>();
        input->allowInput = true;
        input->swipeInputDirection = InputController::Direction::Horizontal;
        input->inputSensibility = 1;
        engine::SceneObject& road = Create("Road");
        path = &road.AddComponent<engine::SplinePath>();
        path->SetPoints({{0, 0, 0}, {0, 0, 50}, {10, 0, 100}});
        engine::SceneObject& runner = Create("Runner");
        follower = &runner.AddComponent<engine::SplineFollower>();
        player = &runner.AddComponent<TestPlayer>();
        player->Setup(*follower, 3);
        player->movementType = PlayerController::MovementType::Bezier;
        player->speed = 10;
    }
    // A script that does not parse fails the test with the parser's message. The source is
    // installed in the world, replacing the earlier one.
    void Play(const std::string& script) {
        auto parsed = engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed.script) << parsed.error;
        GetWorld().SetInputSource(std::make_unique<engine::ScriptInputSource>(std::move(*parsed.script)));
    }

    // Deriving from PlayerController gives access to the follower and starting power, which the
    // fixture assigns before the creation steps run.
    class TestPlayer : public PlayerController {
    public:
        void Setup(engine::SplineFollower& f, float startPower) {
            splineFollower = &f;
            power = startPower;
        }
    };

    GameManager* manager;
    InputController* input;
    engine::SplinePath* path;
    engine::SplineFollower* follower;
    TestPlayer* player;
};

TEST_F(RunnerTest, TheRunnerWaitsForTheGameStartWhateverTheSwipe) {
    EXPECT_EQ(manager->player.Get(), player) << "found by the scene-wide search";
    EXPECT_EQ(follower->Path().Get(), path);
    Play("1 drag 100 400 400 400 10\n");
    StepFrames(20);
    EXPECT_EQ(follower->Percent(), 0);
    EXPECT_FLOAT_EQ(follower->followSpeed, 0);
    manager->OnGameStart.Invoke();
    EXPECT_TRUE(manager->gameStarted());
    // Sixty frames make about one second, so a speed of 10 gives about 10 units. Percent is a
    // fraction of the path, hence the multiplication by its length.
    StepFrames(60);
    EXPECT_NEAR(follower->Percent() * path->Length(), 10, 0.3) << "10 units a second along the path";
}

TEST_F(RunnerTest, PowerAtExactlyZeroKillsOnceLosingBeforeThePowerUpdate) {
    std::vector<std::string> raised;
    manager->OnGameLost += [&] { raised.push_back("lost"); };
    player->OnPowerUpdate += [&] { raised.push_back("power"); };
    player->MuiltiplyPower(0.5f);
    EXPECT_FLOAT_EQ(player->Power(), 1.5f);
    EXPECT_TRUE(player->IsAlive());
    // 1.5 - 1.5 is exactly 0. The first "power" in the list below comes from the halving; this
    // call adds "lost" and then "power".
    player->AddPower(-player->Power());
    EXPECT_EQ(player->Power(), 0);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_THAT(raised, ElementsAre("power", "lost", "power"));
    player->MuiltiplyPower(-3);  // already dead at 0: lost again, as every call that leaves 0 does
    EXPECT_EQ(player->Power(), 0);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "lost"), 2);
    player->MuiltiplyPower(std::numeric_limits<float>::infinity());  // 0 × infinity
    EXPECT_EQ(player->Power(), 0) << "a NaN power becomes 0";
}

// With sensibility 1, 150 pixels of horizontal travel equal one unit. The running sum is kept
// unclamped while the returned value stops at 2, so a finger that went too far must first travel
// back through the excess before the runner moves.
TEST_F(RunnerTest, SwipeAccumulatesBeyondTheBoundsAndTouchAndReleaseFramesDoNotMove) {
    manager->OnGameStart.Invoke();
    // Frame numbers are the world's frame counts; each drag moves the pointer once per frame.
    Play(
        "1 down 0 500\n"
        "2 move 300 500\n"   // +2
        "3 move 525 500\n"   // +1.5 -> 3.5, returned as 2
        "4 move 375 500\n"   // -1 -> 2.5, still 2
        "5 move 225 500\n"   // -1 -> 1.5
        "6 up 600 500\n"     // release: no movement
        "8 down 0 0\n"       // a new touch: no movement in its first frame
        "9 move 150 0\n");   // continues from 1.5: +1 -> 2.5, returned as 2
    std::vector<float> offsets;
    for (int frame = 1; frame <= 9; ++frame) {
        StepFrames(1);
        // The first key's x offset is where the swipe value reaches the follower. Frame 7 has no
        // event and repeats 1.5.
        offsets.push_back(follower->offsetModifier.keys[0].offset.x);
    }
    EXPECT_THAT(offsets, ElementsAre(0, 2, 2, 2, 1.5f, 1.5f, 1.5f, 1.5f, 2));
}

TEST_F(RunnerTest, FrozenInputKeepsTheLastSwipeValue) {
    manager->OnGameStart.Invoke();
    Play("1 down 0 0\n2 move 150 0\n4 move 300 0\n");
    StepFrames(2);
    EXPECT_FLOAT_EQ(input->SwipeInput(), 1);
    // The move on frame 4 falls in the frozen span. If it were taken, the value would rise from 1
    // to 2.
    input->allowInput = false;
    StepFrames(3);
    EXPECT_FLOAT_EQ(follower->offsetModifier.keys[0].offset.x, 1);
}

TEST_F(RunnerTest, PTwiceTogglesPauseTwiceAndTimeRunsOn) {
    int toggles = 0;
    manager->OnTogglePause.Subscribe([&](engine::Object* sender, const engine::EventArgs&) {
        EXPECT_EQ(sender, manager);
        ++toggles;
    });
    // Each press toggles once, on frames 1 and 3, and the key must be released between them to
    // count as pressed again. Pausing sets a flag and raises the event, leaving the time scale at
    // 1.
    Play("1 key P\n2 keyup P\n3 key P\n4 keyup P\n");
    StepFrames(1);
    EXPECT_TRUE(manager->paused());
    StepFrames(3);
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(manager->paused());
    EXPECT_FLOAT_EQ(GetWorld().GetTime().timeScale, 1);
    EXPECT_TRUE(log_.Contains("Awake GM"));
    EXPECT_TRUE(log_.Contains("start GM"));
    EXPECT_EQ(GetWorld().GetApplication().sleepTimeout, engine::SleepTimeout::NeverSleep);
}

TEST_F(RunnerTest, AnAuthoredPlayerIsKeptAndLevelCompleteOnlyAnnounces) {
    engine::SceneObject& holder = Create("holder");
    // While the holder is inactive, the second manager's creation steps wait, which leaves time to
    // assign its player. Activating it runs them with a player already set and another one present
    // in the world.
    holder.SetActive(false);
    auto& second = holder.AddComponent<GameManager>();
    second.player = player;
    Create("other").AddComponent<TestPlayer>();
    holder.SetActive(true);
    EXPECT_EQ(second.player.Get(), player) << "no search when set";
    int completed = 0;
    manager->OnLevelComplete.Subscribe([&](engine::Object*, const engine::EventArgs&) { ++completed; });
    manager->LevelComplete();
    EXPECT_EQ(completed, 1);
}

}  // namespace
