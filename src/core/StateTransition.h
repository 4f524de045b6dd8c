#pragma once

#include <functional>

#include "platform/data/Reflection.h"
#include "platform/object/DataAsset.h"

class State;

/// How a StateMachine moves from one state to the next: exit, an optional real-time wait, enter, then report.
class StateTransition : public engine::DataAsset {
public:
    /// Seconds of real time between leaving the old state and entering the new one.
    float enterDelay = 0;

    virtual void Transition(State* from, State* to, std::function<void()> transitionDone);

    static void Reflect(engine::TypeBuilder<StateTransition>& type) {
        type.Field("enterDelay", &StateTransition::enterDelay);
    }
};
