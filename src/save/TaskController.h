#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/object/Component.h"

namespace EntitySaveSystem::Util {

/// Starts work on background threads and brings results back to the main thread through a queue that is run once
/// per frame.
class TaskController : public engine::Component {
public:
    struct TaskToRun {
        /// How many more per-frame passes the task waits before it runs.
        int FramesSkip = 0;
        std::function<void()> Action;
        /// A failing task is retried every pass; its failure is logged the first time only.
        bool failureLogged = false;
    };

    TaskController() = default;
    /// Waits for the background actions still running: they may post to this queue.
    ~TaskController() override;

    /// Any thread: queues the action to run on the main thread after `FramesSkip` more passes (0: the next pass).
    void RunOnMainThread(std::function<void()> action, int FramesSkip);
    /// Any thread: runs the action once on a new thread of its own and returns at once.
    void RunOnBackground(std::function<void()> action);
    /// Main thread: one pass over the queue. Called every frame while the component is enabled. The lock is held
    /// for the whole pass, so tasks queued from other threads meanwhile wait for the next pass, while a task queued
    /// by an action of this pass (the same thread) is reached in this pass. An action that throws stays queued and
    /// is run again at every pass until it completes.
    void RunActions();
    /// Main thread: blocks until every background action started so far, and any it started, has ended.
    void WaitForBackground();

protected:
    void Update() override { RunActions(); }
    void OnDestroy() override { WaitForBackground(); }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    static bool Run(TaskToRun& task);
    void JoinFinishedWorkers();

    std::recursive_mutex lockObject;
    /// A deque, so an action may queue more while it runs without moving the task it runs from.
    std::deque<TaskToRun> lstAct;
    std::mutex workersLock_;
    std::vector<Worker> workers_;
};

}  // namespace EntitySaveSystem::Util
