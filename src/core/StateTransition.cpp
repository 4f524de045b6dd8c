/*
 * Leaves one state and enters the next, at once or after a delay, and then calls transitionDone.
 */
#include "core/StateTransition.h"

#include "core/State.h"
#include "platform/object/Ref.h"
#include "platform/object/World.h"
#include "platform/tween/DelayedCall.h"

void StateTransition::Transition(State* from, State* to, std::function<void()> transitionDone) {
    // The wait applies only between two existing states, so a first state is entered immediately.
    if (from != nullptr && to != nullptr && enterDelay > 0) {
        from->ExitState();
        engine::Ref<State> target(to);
        engine::tween::DelayedCall(GetWorld(), enterDelay, [target, done = std::move(transitionDone)] {
            if (State* state = target.Get()) state->EnterState();
            // Called even when the target is gone, since the machine accepts no new request until
            // then.
            done();
        }, /*realTime=*/true);
        return;
    }
    if (from != nullptr) from->ExitState();
    if (to != nullptr) to->EnterState();
    transitionDone();
}
