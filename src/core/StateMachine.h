#pragma once

#include "core/State.h"
#include "core/StateTransition.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

/// Runs the current state's update every frame; a change of state goes through the StateTransition at the next
/// frame. Requests made while a transition runs are dropped.
class StateMachine : public engine::Component {
public:
    /// The authored transition, or a default one made on first use.
    StateTransition& GetStateTransition();
    void SetStateTransition(StateTransition* transition) { m_StateTransition = transition; }

    virtual State* CurrentState() const { return _currentState.Get(); }
    virtual void SetCurrentState(State* value) { Transition(value); }

    /// The T on this object, added when missing.
    template <class T>
    T& GetState() {
        if (T* state = GetComponent<T>()) return *state;
        return GetSceneObject().AddComponent<T>();
    }
    template <class T>
    void ChangeState() {
        SetCurrentState(&GetState<T>());
    }

    static void Reflect(engine::TypeBuilder<StateMachine>& type) {
        type.Field("m_StateTransition", &StateMachine::m_StateTransition)
            .Field("_nextState", &StateMachine::_nextState)
            .Field("_currentState", &StateMachine::_currentState);
    }

protected:
    virtual void Transition(State* value);
    void Update() override;
    void OnDestroy() override;

    engine::Ref<State> _nextState;
    engine::Ref<State> _currentState;
    bool _inTransition = false;

private:
    engine::Ref<StateTransition> m_StateTransition;
    /// The default transition made by GetStateTransition, which goes with this machine.
    engine::Ref<StateTransition> madeTransition_;
};
