#pragma once

#include <vector>

#include "interaction/InteractionActorType.h"
#include "interaction/InteractionType.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"

class InteractionActor;
class InteractionController;

/// Sits on an object with a trigger volume and starts and ends the interactions of one controller as accepted
/// actors enter and leave it. Actors the controller cannot take yet wait in a queue; one queued actor is served
/// per frame, the most recently queued first.
class InteractionTrigger : public engine::Component {
public:
    /// Raised when the first actor enters.
    engine::GuardedEvent<engine::EventArgs> OnEnter;
    /// Raised when the last actor leaves, or when disabling the trigger removes it.
    engine::GuardedEvent<engine::EventArgs> OnExit;

    /// Which actors this trigger accepts; AllInteractionActorTypes for every one.
    InteractionActorType ActorType() const { return actorType; }
    /// The actor agrees to interact with this trigger and its controller, and the controller takes the actor.
    bool CanInteractWith(InteractionActor* actor);
    /// Starts the interaction of the controller's instance for `actor`.
    virtual void EnableInteraction(InteractionActor* actor);
    /// Ends the interaction of the controller's instance for `actor`.
    virtual void DisableInteraction(InteractionActor* actor);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<InteractionTrigger>& type) {
        type.Field("interactionType", &InteractionTrigger::interactionType)
            .Field("actorType", &InteractionTrigger::actorType)
            .Field("controller", &InteractionTrigger::controller);
    }

protected:
    /// The actor's kind shares a bit with `actorType`, or `actorType` takes every kind.
    bool AcceptActor(const InteractionActor& actor) const;
    /// Serves one queued actor.
    void Update() override;
    /// Ends the interactions of the actors inside and forgets them, raising OnExit; the queue stays.
    void OnDisable() override;

    /// Not read by this system.
    ::InteractionType interactionType = ::InteractionType::Default;
    InteractionActorType actorType = InteractionActorType::Player;
    engine::Ref<InteractionController> controller;
    /// Actors inside that wait to be served.
    std::vector<engine::Ref<InteractionActor>> queue;
    /// Actors inside the volume in order of entry, once per collider they entered with.
    std::vector<engine::Ref<InteractionActor>> actors;

private:
    static InteractionActor* FindActor(engine::Collider& collider);
    void RemoveActor(InteractionActor* actor);
};
