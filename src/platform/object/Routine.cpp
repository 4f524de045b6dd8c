/*
 * Runs coroutines on behalf of components, one slot per routine. Starting a routine steps it at
 * once; later passes resume those whose wait is over, and each step records the frame and deadline
 * that the next check compares against. Stopping only marks a slot and frees its coroutine frame
 * where possible; the slot itself stays until a pass ends, so indices hold while routines run.
 */
#include "platform/object/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing the current exception is how its type is recovered for the log. Returning
        // normally afterwards sends the coroutine to its final suspend point instead of throwing
        // out of resume().
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error("routine ended by an exception: {}", error.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

RoutineScheduler::~RoutineScheduler() {
    // Frees the frames without going through MarkStopped, so no owner is touched here.
    for (Slot& slot : slots_) Finish(slot);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, const Time& time) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const uint64_t id = nextId_++;
    slots_.push_back({id, &owner, handle});
    // Counted before the first step, because that step may already finish the routine and lower
    // the count again.
    ++owner.liveRoutines_;
    Step(slots_.size() - 1, time);
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Slot& slot : slots_) {
        if (slot.id == handle.id && !slot.stopped) {
            MarkStopped(slot);
            // A routine stopping itself is still on the stack: its frame goes when it suspends.
            if (!slot.running) Finish(slot);
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.liveRoutines_ == 0) return;
    for (Slot& slot : slots_) {
        if (slot.owner == &owner && !slot.stopped) Stop({slot.id});
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& slot) { return slot.id == handle.id && !slot.stopped; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.stopped; }));
}

void RoutineScheduler::ResumeDue(const Time& time) {
    // The count is taken up front, so routines started during this pass, which have already had
    // their first step, are not resumed in it.
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!slots_[i].stopped && IsDue(slots_[i], time)) Step(i, time);
    }
    if (needsCompaction_) Compact();
}

bool RoutineScheduler::IsDue(const Slot& slot, const Time& time) {
    // Tolerates rounding in the clock: a deadline of 2.0 is already met at 1.9999995.
    constexpr double kEpsilon = 1e-6;
    const RoutineWait& wait = slot.handle.promise().wait;
    switch (wait.kind) {
        // A routine that suspended in frame 10 is due from frame 11.
        case RoutineWait::Kind::NextFrame: return time.frameCount > slot.frame;
        case RoutineWait::Kind::ScaledSeconds: return time.time + kEpsilon >= slot.deadline;
        case RoutineWait::Kind::RealSeconds: return time.realtimeSinceStartup + kEpsilon >= slot.deadline;
        // A wait with no condition set is due at once.
        case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::Step(size_t index, const Time& time) {
    Routine::Handle handle = slots_[index].handle;
    slots_[index].running = true;
    handle.resume();
    // Slots may have grown during the step; index again rather than holding a reference across it.
    Slot& slot = slots_[index];
    slot.running = false;
    if (slot.stopped || handle.done()) {
        // A routine stopped during its own step was already marked by Stop; marking it again would
        // lower the owner's count twice.
        if (!slot.stopped) MarkStopped(slot);
        Finish(slot);
        return;
    }
    const RoutineWait& wait = handle.promise().wait;
    slot.frame = time.frameCount;
    // The deadline counts from the moment of suspending: a wait of 2 seconds begun at time 5 ends
    // at 7.
    if (wait.kind == RoutineWait::Kind::ScaledSeconds) slot.deadline = time.time + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) slot.deadline = time.realtimeSinceStartup + wait.seconds;
}

void RoutineScheduler::MarkStopped(Slot& slot) {
    // The owner is alive here: its routines are all stopped before it goes, and a stopped one is not counted again.
    --slot.owner->liveRoutines_;
    slot.stopped = true;
    needsCompaction_ = true;
}

void RoutineScheduler::Finish(Slot& slot) {
    // Clearing the handle makes a second call harmless, as when the destructor meets a stopped
    // slot that has not been compacted yet.
    if (slot.handle) slot.handle.destroy();
    slot.handle = {};
}

void RoutineScheduler::Compact() {
    std::erase_if(slots_, [](const Slot& slot) { return slot.stopped && !slot.running; });
    needsCompaction_ = false;
}

}  // namespace engine
