/*
 * Checks a controller that queues actions for the main thread and runs others on background
 * threads. Tests drain the queue by calling RunActions directly, or by stepping world frames where
 * the enabled state matters. Background actions pass results back by queueing main-thread tasks,
 * so a test calls WaitForBackground and then RunActions before it looks at them.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "save/TaskController.h"
#include "support/WorldFixture.h"

namespace {

using EntitySaveSystem::Util::TaskController;
using testing::ElementsAre;

class TaskControllerTest : public engine::testing::WorldFixture {
protected:
    // The base fixture is built before this initialiser runs, so the world already exists. The
    // reference is dead once its scene object is destroyed.
    TaskController& tasks = Create("Tasks").AddComponent<TaskController>();
    std::vector<std::string> ran;
};

TEST_F(TaskControllerTest, ATaskWaitsItsFramesSkipPassesThenRunsOnce) {
    // Each pair is the frames to skip and the pass that runs the task: skipping 2 means pass 3,
    // and a negative count acts like 0. The passes after that show it does not run again.
    const std::pair<int, int> skipAndPass[] = {{0, 1}, {2, 3}, {-1, 1}};
    for (const auto& [skip, pass] : skipAndPass) {
        int runs = 0;
        tasks.RunOnMainThread([&runs] { ++runs; }, skip);
        for (int at = 1; at <= 5; ++at) {
            tasks.RunActions();
            EXPECT_EQ(runs, at >= pass ? 1 : 0) << "FramesSkip " << skip << ", pass " << at;
        }
    }
}

TEST_F(TaskControllerTest, TasksRunInQueueOrderAndTheQueueDrainsOnlyWhileEnabled) {
    tasks.RunOnMainThread([this] { ran.push_back("first"); }, 0);
    tasks.RunOnMainThread([this] { ran.push_back("second"); }, 0);
    tasks.SetEnabled(false);
    // The disabled frames must leave both tasks queued, not drop them; the next enabled frame runs
    // them.
    StepFrames(3);
    EXPECT_TRUE(ran.empty());
    tasks.SetEnabled(true);
    StepFrames(1);
    EXPECT_THAT(ran, ElementsAre("first", "second"));
}

TEST_F(TaskControllerTest, ATaskQueuedByAnActionJoinsTheSamePass) {
    tasks.RunOnMainThread(
        [this] {
            ran.push_back("outer");
            // Queueing from inside an action must not block on the lock the pass holds. The new
            // task goes to the back, behind "after", and the same pass still reaches it.
            tasks.RunOnMainThread([this] { ran.push_back("inner"); }, 0);
        },
        0);
    tasks.RunOnMainThread([this] { ran.push_back("after"); }, 0);
    tasks.RunActions();
    EXPECT_THAT(ran, ElementsAre("outer", "after", "inner"));
}

TEST_F(TaskControllerTest, AThrowingActionStaysQueuedAndRunsAgainUntilItCompletes) {
    int attempts = 0;
    tasks.RunOnMainThread(
        [&attempts] {
            if (++attempts < 3) throw std::runtime_error("not yet");
        },
        0);
    tasks.RunOnMainThread([this] { ran.push_back("next"); }, 0);
    // Passes 1 and 2 throw, pass 3 completes, and passes 4 and 5 show the task has left the queue.
    // Two failures give one log line.
    for (int pass = 0; pass < 5; ++pass) tasks.RunActions();
    EXPECT_EQ(attempts, 3);
    EXPECT_THAT(ran, ElementsAre("next")) << "the task behind it is not held up";
    EXPECT_EQ(log_.Count("[TaskController] a main-thread task failed and will be retried every frame: not yet"), 1u);
}

using TaskControllerThreadsTest = TaskControllerTest;

TEST_F(TaskControllerThreadsTest, BackgroundActionsHandTheirResultsToTheMainThreadInOrder) {
    constexpr int kThreads = 8;
    constexpr int kTasksEach = 50;
    const auto mainThread = std::this_thread::get_id();
    // Only main-thread tasks touch these lists, so they need no lock of their own.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    for (int t = 0; t < kThreads; ++t) {
        tasks.RunOnBackground([&, t] {
            if (std::this_thread::get_id() != mainThread) ++offMain;
            for (int i = 0; i < kTasksEach; ++i) {
                tasks.RunOnMainThread(
                    [&, t, i] {
                        EXPECT_EQ(std::this_thread::get_id(), mainThread);
                        seen[t].push_back(i);
                    },
                    0);
            }
        });
        tasks.RunActions();  // passes while the threads post
    }
    // Waiting first guarantees that every post is queued, so one more pass drains what is left.
    tasks.WaitForBackground();
    tasks.RunActions();
    EXPECT_EQ(offMain, kThreads);
    for (const auto& fromOne : seen) {
        ASSERT_EQ(fromOne.size(), static_cast<size_t>(kTasksEach));
        // Order is promised within each posting thread; how the threads interleave is not checked.
        for (int i = 0; i < kTasksEach; ++i) EXPECT_EQ(fromOne[i], i);
    }
}

TEST_F(TaskControllerThreadsTest, ATaskQueuedFromAnotherThreadDuringAPassWaitsForTheNextPass) {
    std::atomic<bool> posted{false};
    tasks.RunOnMainThread(
        [&] {
            tasks.RunOnBackground([&] {
                // This call blocks until the running pass releases the lock, so posted stays false
                // during the action and the task misses that pass.
                tasks.RunOnMainThread([this] { ran.push_back("from the thread"); }, 0);
                posted = true;
            });
            // Give the thread every chance to get in while this pass still holds the lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_FALSE(posted) << "the queue's lock is held for the whole pass";
        },
        0);
    tasks.RunActions();
    EXPECT_TRUE(ran.empty());
    tasks.WaitForBackground();
    tasks.RunActions();
    EXPECT_THAT(ran, ElementsAre("from the thread"));
}

TEST_F(TaskControllerThreadsTest, DestroyingTheControllerWaitsForItsThreadsAndAFailingOneIsLogged) {
    std::atomic<bool> finished{false};
    tasks.RunOnBackground([] { throw std::runtime_error("broken"); });
    tasks.RunOnBackground([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        tasks.RunOnMainThread([] {}, 0);
        finished = true;
    });
    // Destruction must block until the second action ends, since that action still queues on the
    // controller and writes to a local of this test. The throw in the first must end up in the
    // log.
    GetWorld().DestroyImmediate(tasks.GetSceneObject());
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log_.Contains("[TaskController] a background task failed: broken"));
}

}  // namespace
