/*
 * Switches where a core keeps its state: in the frame's record or in its own copy.
 */
#include "platform/tween/TweenCore.h"

#include "platform/tween/TransformMotion.h"

namespace engine::tween::detail {

void TweenCore::Attach(TweenRecord& record) {
    state_ = &record.state;
}

void TweenCore::Detach() {
    if (state_ == &own_) return;
    // Copied before repointing, while state_ still leads to the record's latest values.
    own_ = *state_;
    state_ = &own_;
}

}  // namespace engine::tween::detail
