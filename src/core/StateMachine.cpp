/*
 * Holds at most one pending state and hands the change to a StateTransition. Transition only
 * records the request; Update starts it and, until it reports back, updates neither state.
 */
#include "core/StateMachine.h"

#include "platform/object/World.h"

StateTransition& StateMachine::GetStateTransition() {
    if (!m_StateTransition) {
        m_StateTransition = &GetWorld().CreateAsset<StateTransition>("StateTransition");
        // Remembering the asset made here lets OnDestroy remove it while leaving an authored one
        // alone.
        madeTransition_ = m_StateTransition;
    }
    return *m_StateTransition;
}

void StateMachine::OnDestroy() {
    if (StateTransition* made = madeTransition_.Get()) GetWorld().Destroy(*made);
}

void StateMachine::Transition(State* value) {
    if (value == _currentState.Get() || value == _nextState.Get() || _inTransition) return;
    _nextState = value;
}

void StateMachine::Update() {
    if (_nextState) {
        if (_inTransition) return;
        // Must be set before the call: without a delay the callback runs inside it and clears the
        // flag, so setting it afterwards would block the machine for good.
        _inTransition = true;
        GetStateTransition().Transition(_currentState.Get(), _nextState.Get(), [self = engine::Ref<StateMachine>(this)] {
            if (StateMachine* machine = self.Get()) {
                machine->_currentState = machine->_nextState;
                machine->_inTransition = false;
                machine->_nextState.Reset();
            }
        });
        return;
    }
    if (State* current = _currentState.Get()) current->UpdateState();
}
