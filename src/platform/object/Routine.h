#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct Time;

/// What a suspended routine waits for before its next step.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Condition };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

/// A frame-stepped routine: a C++20 coroutine that a component starts and the world resumes after the frame steps.
///
///     Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5f}; } }
///     StartRoutine(Blink());
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes at the routine pass of the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
};
/// Resumes once this many scaled seconds have passed (never while the time scale is 0).
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::ScaledSeconds, seconds, {}}}; }
};
/// Resumes once this many real seconds have passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::RealSeconds, seconds, {}}}; }
};
/// Resumes at the first routine pass at which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const { return {{RoutineWait::Kind::Condition, 0, condition}}; }
};

/// Names a started routine so that it can be stopped or asked about.
struct RoutineHandle {
    uint64_t id = 0;
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// Runs the routines of one world. Owned by the world; components reach it through StartRoutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over; routines started during the pass wait for the next one.
    void ResumeDue(const Time& time);
    size_t Count() const;

private:
    struct Slot {
        uint64_t id;
        const Component* owner;
        Routine::Handle handle;
        double deadline = 0;
        uint64_t frame = 0;
        bool running = false;
        bool stopped = false;
    };

    void Step(size_t index, const Time& time);
    void MarkStopped(Slot& slot);
    static bool IsDue(const Slot& slot, const Time& time);
    void Finish(Slot& slot);
    void Compact();

    std::vector<Slot> slots_;
    uint64_t nextId_ = 1;
    bool needsCompaction_ = false;
};

}  // namespace engine
