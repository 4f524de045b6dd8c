#pragma once

#include "platform/object/Component.h"

/// One state of a StateMachine: a component on the machine's scene object.
class State : public engine::Component {
public:
    virtual void EnterState() {}
    virtual void UpdateState() {}
    virtual void ExitState() {}
};
