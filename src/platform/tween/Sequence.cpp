/*
 * Plays a group of tweens as one by turning the sequence's own progress into a time on a shared
 * timeline and sending each part to its local time. Calls that add a part work out its start and
 * go through Lay, which checks the sequence and the part before the core stores it. The appending
 * calls also move the mark that Join reads. Building has to finish before the sequence starts,
 * because a started, killed or nested one refuses parts.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace engine::tween {

namespace detail {

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(World& world) : world(world) { State().ease = Ease::Linear; }

    // Nesting closes a sequence because the outer one measured its span when it was laid and would
    // not see it grow.
    bool TakesParts() const { return !State().killed && !State().started && !State().nested; }

    // The end can only move out: a 2-second part at 1 in a 5-second sequence leaves the duration
    // at 5. A part with an equal start goes in after those already there, so joined parts run in
    // the order they were laid.
    void Lay(double start, std::shared_ptr<TweenCore> part) {
        part->Nest();
        float& duration = State().duration;
        duration = std::max(duration, static_cast<float>(start + part->State().Span()));
        // Parts stay sorted by start, so a part that reads its start values runs after the earlier ones wrote.
        const auto at = std::upper_bound(parts_.begin(), parts_.end(), start,
                                         [](double value, const Part& part) { return value < part.start; });
        parts_.insert(at, Part{start, std::move(part)});
    }

    void End() override {
        TweenCore::End();
        for (const Part& part : parts_) part.core->End();
    }

    World& world;
    double lastAppendStart = 0;

protected:
    void Apply(float raw, float eased) override {
        // At the very end every part goes to its end, whatever rounding the sum of start and span had.
        const double time = raw >= 1 ? kEndOfTime : std::clamp(eased, 0.0f, 1.0f) * double{State().duration};
        // With a duration of 3 and eased progress of 0.5 the time is 1.5: a part at 1 goes to
        // local 0.5, and a part at 2 is not reached yet.
        for (const Part& part : parts_) {
            const double local = time - part.start;
            TweenCore& core = *part.core;
            const TweenState& state = core.State();
            // A finished part is left alone, so it does not fight the parts after it over the same value.
            if (local < 0 || state.killed || (state.completed && local >= state.Span())) continue;
            core.Goto(local);
        }
    }

private:
    struct Part {
        double start;
        std::shared_ptr<TweenCore> core;
    };
    std::vector<Part> parts_;
};

}  // namespace detail

Sequence Sequence::Create(World& world) {
    return Sequence(TweenSystem::Of(world).Make<detail::SequenceCore>(0, world));
}

std::shared_ptr<detail::SequenceCore> Sequence::Open() const {
    auto sequence = std::static_pointer_cast<detail::SequenceCore>(core_.lock());
    if (sequence && sequence->TakesParts()) return sequence;
    Log::Warning("tween: the sequence has started, ended or is nested and takes no more parts");
    return nullptr;
}

bool Sequence::Lay(double start, const Tween& part, bool append) {
    const auto sequence = Open();
    if (!sequence) return false;
    const auto core = part.core_.lock();
    if (!core || core->State().LeavesTheFrame() || core == sequence) {
        Log::Warning("tween: a sequence part must be an active tween that is in no sequence");
        return false;
    }
    if (append) sequence->lastAppendStart = start;
    sequence->Lay(start, core);
    return true;
}

bool Sequence::LayCallback(double start, std::function<void()> callback, bool append) {
    const auto sequence = Open();
    if (!sequence) return false;
    // Made only after Open succeeds, since a delayed call left outside the sequence would fire by
    // itself.
    Tween call = DelayedCall(sequence->world, 0, std::move(callback));
    return Lay(start, call, append);
}

Sequence& Sequence::Append(Tween tween) {
    Lay(Duration(), tween, true);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    const auto sequence = std::static_pointer_cast<detail::SequenceCore>(core_.lock());
    // The mark stays where it is, so several joins in a row share one start.
    Lay(sequence ? sequence->lastAppendStart : 0, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    Lay(atTime, tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto sequence = Open()) {
        // With a duration of 2 and an interval of 1, a following Join lands at 2 and a following
        // Append at 3.
        sequence->lastAppendStart = sequence->State().duration;
        sequence->State().duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    LayCallback(Duration(), std::move(callback), true);
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    LayCallback(atTime, std::move(callback), false);
    return *this;
}

}  // namespace engine::tween
