#pragma once

#include <vector>

#include "interaction/InteractionState.h"
#include "interaction/InteractionType.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class InteractionActor;
class InteractionTrigger;

/// Runs one interaction at a time through None → Begin → TransitionIn → Interacting (→ TransitionOut) → End →
/// None, advancing at most one state per frame and calling one operation per state. Interactions are started and
/// ended from outside, as a rule by an InteractionTrigger. With `allowMultiple` the controller serves each actor
/// through a per-actor instance of itself: a component of the same type on the same object, made with its
/// construction defaults and destroyed when its interaction ends.
///
/// Overrides of the state operations either call the base or set the next state themselves; a subclass that
/// extends the every-frame step runs the base step first.
class InteractionController : public engine::Component {
public:
    /// Not used for any decision.
    ::InteractionType InteractionType() const { return interactionType; }
    virtual bool IsInteractable() const { return interactable; }
    bool IsInteracting() const { return interactionState != InteractionState::None; }

    /// The controller that serves `actor`: this one, or with `allowMultiple` its per-actor instance, made on first
    /// use. Either way its currentActor becomes `actor`. Null, logged, when no instance can be made.
    InteractionController* GetInstance(InteractionActor* actor);
    /// Interactable, and free for a new actor: always with `allowMultiple`, otherwise once no actor is
    /// current and the last interaction's end step has run.
    virtual bool CanInteractWith(InteractionActor* actor);
    virtual bool IsInteractingWith(InteractionActor* actor);

    /// Starts the interaction unless one runs; a controller that is not interactable reports the refusal through
    /// OnInteractionFailed and stays idle.
    void Interact();
    /// Asks the next every-frame step to end the interaction; nothing is called at once.
    void EndInteraction();

    static void Reflect(engine::TypeBuilder<InteractionController>& type) {
        type.Field("interactionType", &InteractionController::interactionType)
            .Field("interactable", &InteractionController::interactable)
            .Field("allowMultiple", &InteractionController::allowMultiple);
    }

    bool interactable = true;
    /// One per-actor instance per actor instead of one actor at a time.
    bool allowMultiple = false;
    /// The trigger that started the interaction.
    engine::Ref<InteractionTrigger> currentTrigger;
    engine::Ref<InteractionActor> currentActor;

protected:
    /// Adds a component of this controller's concrete type to the same object, with its construction defaults,
    /// and makes this controller its maker. Subclasses copy the settings their instances need.
    virtual InteractionController* GetInstance();
    /// Runs the operation of the current state, or ends the interaction at once when its trigger is gone,
    /// inactive or disabled.
    void Update() override;
    virtual void OnInteractionFailed() {}
    virtual void OnInteractionBegin() { interactionState = InteractionState::TransitionIn; }
    virtual void OnInteractionTransitionIn() { interactionState = InteractionState::Interacting; }
    virtual void OnInteraction() {}
    virtual void OnInteractionTransitionOut() { interactionState = InteractionState::End; }
    /// Back to None; a per-actor instance leaves its maker's list and destroys itself, the maker forgets its
    /// trigger and actor.
    virtual void OnInteractionEnd();

    ::InteractionType interactionType = ::InteractionType::Default;
    InteractionState interactionState = InteractionState::None;

private:
    struct Instance {
        engine::Ref<InteractionActor> actor;
        engine::Ref<InteractionController> controller;
    };

    bool TriggerIsLive() const;
    void RunState();
    InteractionController* FindInstance(InteractionActor* actor);

    /// The per-actor instances this controller made, by actor.
    std::vector<Instance> instances;
    /// On a per-actor instance, the controller that made it.
    engine::Ref<InteractionController> main;
};
