#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "interaction/InteractionState.h"
#include "platform/data/FieldCodec.h"
#include "platform/object/AuthoredEvent.h"

class InteractionController;

/// An authored event for scene bindings that want to hear about an interaction's state changes. Bound calls get
/// the controller as their argument (authored calls carry one argument); code listeners get the controller and
/// the state. Nothing in the interaction system raises one; subclasses do.
class InteractionEvent : public engine::AuthoredEvent {
public:
    using Listener = std::function<void(InteractionController* controller, InteractionState state)>;

    using engine::AuthoredEvent::AddListener;
    using engine::AuthoredEvent::Invoke;
    void AddListener(Listener listener) { stateListeners_.push_back(std::move(listener)); }
    void Invoke(InteractionController* controller, InteractionState state) const;

private:
    std::vector<Listener> stateListeners_;
};

/// Read and written as the authored event it is.
template <>
struct engine::FieldCodec<InteractionEvent> : engine::FieldCodec<engine::AuthoredEvent> {};
