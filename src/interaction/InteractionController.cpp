/*
 * Runs an interaction as a state machine: Interact() and EndInteraction() only set the state, and
 * Update() later calls the operation that belongs to it. With allowMultiple, GetInstance(actor)
 * finds or adds a per-actor component that passes through the same states on its own.
 * currentTrigger has to be set before the next Update(), because a missing or disabled trigger
 * ends the interaction there.
 */
#include "interaction/InteractionController.h"

#include <algorithm>

#include "interaction/InteractionActor.h"
#include "interaction/InteractionTrigger.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

InteractionController* InteractionController::GetInstance(InteractionActor* actor) {
    InteractionController* instance = this;
    if (allowMultiple) {
        instance = FindInstance(actor);
        if (instance == nullptr) {
            instance = GetInstance();
            if (instance == nullptr) return nullptr;
            // Recorded by actor, so a later call for the same actor gets this instance back
            // instead of adding another component.
            instances.push_back({actor, instance});
        }
    }
    instance->currentActor = actor;
    return instance;
}

InteractionController* InteractionController::FindInstance(InteractionActor* actor) {
    // An instance destroyed from outside leaves its entry behind; it no longer serves anyone.
    std::erase_if(instances, [](const Instance& entry) { return !entry.controller; });
    const engine::Ref<InteractionActor> key(actor);
    auto found =
        std::find_if(instances.begin(), instances.end(), [&](const Instance& entry) { return entry.actor == key; });
    return found == instances.end() ? nullptr : found->controller.Get();
}

InteractionController* InteractionController::GetInstance() {
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Of(*this);
    if (type == nullptr || !type->addComponent) {
        engine::Log::Error(
            "{}: cannot make a per-actor instance, its type is not registered or not default-constructible",
            GetSceneObject().Name());
        return nullptr;
    }
    auto& instance = static_cast<InteractionController&>(type->addComponent(GetSceneObject()));
    // This link is what makes OnInteractionEnd() destroy the new component rather than reset it
    // for reuse.
    instance.main = this;
    return &instance;
}

bool InteractionController::CanInteractWith(InteractionActor* /*actor*/) {
    // Until the end step has run, the actor that ended is still the current one (even when it has been
    // destroyed): taking a newcomer then would hand that end step the newcomer and lose it.
    return IsInteractable() &&
           (allowMultiple || (!currentActor && interactionState == InteractionState::None));
}

bool InteractionController::IsInteractingWith(InteractionActor* actor) {
    if (allowMultiple) return FindInstance(actor) != nullptr;
    return currentActor == actor;
}

void InteractionController::Interact() {
    // A repeated call during a running interaction changes nothing, so it neither restarts the
    // states nor reports a failure.
    if (interactionState != InteractionState::None) return;
    if (!IsInteractable()) {
        OnInteractionFailed();
        return;
    }
    interactionState = InteractionState::Begin;
}

void InteractionController::EndInteraction() {
    // Overwrites whichever state is current: called before the first Update(), it replaces Begin,
    // and OnInteractionBegin() never runs. The idle check keeps an end step from running without
    // an interaction.
    if (interactionState != InteractionState::None) interactionState = InteractionState::End;
}

void InteractionController::Update() {
    if (interactionState == InteractionState::None) return;
    if (TriggerIsLive()) return RunState();
    // Set before the call so that an override of OnInteractionEnd() finds End here too, just as
    // when RunState() calls it; TransitionOut is skipped.
    interactionState = InteractionState::End;
    OnInteractionEnd();
}

bool InteractionController::TriggerIsLive() const {
    const InteractionTrigger* trigger = currentTrigger.Get();
    return trigger != nullptr && trigger->IsActiveAndEnabled();
}

void InteractionController::RunState() {
    switch (interactionState) {
        case InteractionState::Begin: return OnInteractionBegin();
        case InteractionState::TransitionIn: return OnInteractionTransitionIn();
        case InteractionState::Interacting: return OnInteraction();
        case InteractionState::TransitionOut: return OnInteractionTransitionOut();
        case InteractionState::End: return OnInteractionEnd();
        case InteractionState::None: return;
    }
}

void InteractionController::OnInteractionEnd() {
    // Cleared first on both paths, so any further Update() returns at once.
    interactionState = InteractionState::None;
    if (InteractionController* maker = main.Get()) {
        // Must come before the destruction, so that the maker's IsInteractingWith() stops
        // reporting this actor right away.
        std::erase_if(maker->instances, [this](const Instance& entry) { return entry.actor == currentActor; });
        GetWorld().Destroy(*this);
        return;
    }
    currentTrigger.Reset();
    currentActor.Reset();
}
