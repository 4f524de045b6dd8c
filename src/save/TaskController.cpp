/*
 * Runs actions on threads of their own and carries follow-up work back through a queue that the
 * main thread walks once per frame. Two locks keep these apart: a recursive one guards the queue,
 * a plain one the worker list. Each worker raises a flag as its last step, so a pass can join
 * ended threads without waiting for busy ones.
 */
#include "save/TaskController.h"

#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace EntitySaveSystem::Util {
namespace {

std::string Reason(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

// Destroying a std::thread that is still joinable ends the program, so every worker is joined
// before the members go.
TaskController::~TaskController() { WaitForBackground(); }

void TaskController::RunOnMainThread(std::function<void()> action, int FramesSkip) {
    std::lock_guard lock(lockObject);
    lstAct.push_back({FramesSkip, std::move(action)});
}

void TaskController::RunOnBackground(std::function<void()> action) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto body = [action = std::move(action), finished] {
        try {
            // An exception that left the thread's function would terminate the program, so it is
            // caught and logged here.
            action();
        } catch (...) {
            engine::Log::Error("[TaskController] a background task failed: {}", Reason(std::current_exception()));
        }
        finished->store(true, std::memory_order_release);
    };
    std::thread thread;
    try {
        // The body is copied, not moved, so it is still whole for the inline run below when no
        // thread starts.
        thread = std::thread(body);
    } catch (const std::system_error& error) {
        // Out of threads: the work still has to happen, and its result still reaches the queue.
        engine::Log::Warning("[TaskController] no thread could be started ({}); running the task here", error.what());
        body();
        return;
    }
    std::lock_guard lock(workersLock_);
    workers_.push_back({std::move(thread), std::move(finished)});
}

void TaskController::RunActions() {
    JoinFinishedWorkers();
    std::lock_guard lock(lockObject);
    // The index stays put after an erase, because the next task slides into its place. A task
    // queued with FramesSkip 2 drops to 1, then 0, and runs on the third pass.
    for (size_t i = 0; i < lstAct.size();) {
        TaskToRun& task = lstAct[i];
        if (task.FramesSkip > 0) {
            --task.FramesSkip;
            ++i;
        } else if (Run(task)) {
            lstAct.erase(lstAct.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool TaskController::Run(TaskToRun& task) {
    try {
        task.Action();
        return true;
    } catch (...) {
        // Retried at every pass; said once, not every frame.
        if (!std::exchange(task.failureLogged, true)) {
            engine::Log::Error("[TaskController] a main-thread task failed and will be retried every frame: {}",
                               Reason(std::current_exception()));
        }
        return false;
    }
}

void TaskController::WaitForBackground() {
    // Repeats until a round finds no workers, since an action being joined may have added more.
    for (;;) {
        std::vector<Worker> running;
        {
            std::lock_guard lock(workersLock_);
            running.swap(workers_);
        }
        if (running.empty()) return;
        // Joined outside the lock: a finishing action may still start another thread.
        for (Worker& worker : running) worker.thread.join();
    }
}

void TaskController::JoinFinishedWorkers() {
    std::lock_guard lock(workersLock_);
    std::erase_if(workers_, [](Worker& worker) {
        // The acquire load pairs with the release store made after the action, so the join waits
        // only for the thread to wind down.
        if (!worker.finished->load(std::memory_order_acquire)) return false;
        worker.thread.join();
        return true;
    });
}

}  // namespace EntitySaveSystem::Util
