#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace engine {
class World;
}

namespace engine::tween {

namespace detail {
class SequenceCore;
}

/// Tweens, intervals and callbacks laid on one timeline and played as one tween. A part leaves the frame's own
/// list and follows the sequence's clock; it reads its start values when the timeline reaches it, so parts that
/// follow each other on one value chain up. The sequence's duration is the latest end of its parts, it eases
/// linearly unless told otherwise, and killing it kills its parts. Parts are laid before it starts playing.
class Sequence : public Tween {
public:
    /// An empty sequence; it starts in the next motion step.
    static Sequence Create(World& world);

    /// Lays `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    /// Lays `tween` at the start of the last appended part, so the two play together.
    Sequence& Join(Tween tween);
    /// Lays `tween` at `atTime` seconds from the start; the end moves out if it ends later.
    Sequence& Insert(float atTime, Tween tween);
    /// Moves the end of the timeline on by `seconds`.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    explicit Sequence(const Tween& tween) : Tween(tween) {}

    /// The sequence when it still takes parts; null, with a warning, when it does not.
    std::shared_ptr<detail::SequenceCore> Open() const;
    /// Lays a part at `start`; `append` makes it the part that the next Join joins. False, with a warning, when
    /// the sequence or the part refuses.
    bool Lay(double start, const Tween& part, bool append);
    bool LayCallback(double start, std::function<void()> callback, bool append);
};

}  // namespace engine::tween
