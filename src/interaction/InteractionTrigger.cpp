#include "interaction/InteractionTrigger.h"

#include <algorithm>

#include "interaction/InteractionActor.h"
#include "interaction/InteractionController.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Collider.h"

namespace {

/// Removes the first entry naming `actor`; false when there is none.
bool EraseFirst(std::vector<engine::Ref<InteractionActor>>& list, InteractionActor* actor) {
    auto found = std::find(list.begin(), list.end(), actor);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

bool InteractionTrigger::CanInteractWith(InteractionActor* actor) {
    InteractionController* target = controller.Get();
    return actor != nullptr && target != nullptr && actor->CanInteract() && actor->CanInteractWith(this) &&
           actor->CanInteractWith(target) && target->CanInteractWith(actor);
}

bool InteractionTrigger::AcceptActor(const InteractionActor& actor) const {
    return actorType == AllInteractionActorTypes || (actorType & actor.actorType) != InteractionActorType::None;
}

void InteractionTrigger::EnableInteraction(InteractionActor* actor) {
    InteractionController* instance = controller ? controller->GetInstance(actor) : nullptr;
    if (instance == nullptr) return;
    instance->currentTrigger = this;
    instance->Interact();
}

void InteractionTrigger::DisableInteraction(InteractionActor* actor) {
    InteractionController* instance = controller ? controller->GetInstance(actor) : nullptr;
    if (instance != nullptr) instance->EndInteraction();
}

// The actor is looked for on inactive objects too: a collider that leaves because its object is being
// deactivated or destroyed reports after the object already counts as inactive.
InteractionActor* InteractionTrigger::FindActor(engine::Collider& collider) {
    return collider.GetSceneObject().GetComponentInParent<InteractionActor>(/*includeInactive=*/true);
}

void InteractionTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!controller) return;
    InteractionActor* actor = FindActor(other);
    if (actor == nullptr || !AcceptActor(*actor)) return;
    if (CanInteractWith(actor)) {
        EnableInteraction(actor);
    } else if (controller->currentActor != actor) {
        queue.push_back(actor);
    }
    actors.push_back(actor);
    if (actors.size() == 1) OnEnter.Raise(this, {});
}

void InteractionTrigger::OnTriggerExit(engine::Collider& other) {
    if (!controller) return;
    InteractionActor* actor = FindActor(other);
    if (actor == nullptr) return;
    if (controller->IsInteractingWith(actor)) {
        DisableInteraction(actor);
    } else {
        EraseFirst(queue, actor);
    }
    RemoveActor(actor);
}

void InteractionTrigger::RemoveActor(InteractionActor* actor) {
    if (EraseFirst(actors, actor) && actors.empty()) OnExit.Raise(this, {});
}

void InteractionTrigger::Update() {
    // An actor destroyed without leaving would otherwise hold the end of the queue for good.
    std::erase_if(queue, [](const engine::Ref<InteractionActor>& waiting) { return !waiting; });
    if (queue.empty()) return;
    InteractionActor* actor = queue.back().Get();
    if (!CanInteractWith(actor)) return;
    EraseFirst(queue, actor);
    EnableInteraction(actor);
}

void InteractionTrigger::OnDisable() {
    while (!actors.empty()) {
        InteractionActor* actor = actors.front().Get();
        // Only an interaction under way is ended: asking a multi-actor controller for the instance of an actor
        // that has none would make one that nothing ever ends.
        if (controller && controller->IsInteractingWith(actor)) DisableInteraction(actor);
        RemoveActor(actor);  // a destroyed actor's entry is the first one that reads as null
    }
}
