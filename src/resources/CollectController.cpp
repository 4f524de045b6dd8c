/*
 * Carries out the three ways of taking an item, with Treat choosing by mode. DoCollect and DoStack
 * credit when the item's flight completes, while DoGenerate passes the crediting on to the
 * generator. The callbacks copy the credit flag and hold items by handle, so they do not reach
 * back into the collector. HasCapacity must hold before Treat, because DoStack and DoGenerate use
 * their references unchecked.
 */
#include "resources/CollectController.h"

namespace detail {

namespace {

void CreditIf(bool credit, ResourceController* resource) {
    if (credit && resource != nullptr) resource->Amount().AddToCurrency();
}

}  // namespace

void CollectBehaviour::Awake() {
    // Only logged here; HasCapacity then answers false, which makes the collector refuse items.
    if (behaviour == CollectBehaviourType::Stack && !stack)
        engine::Log::Error("{}: the collector stacks but has no stack; it collects nothing", Name());
    if (behaviour == CollectBehaviourType::Generate && !generator)
        engine::Log::Error("{}: the collector generates but has no generator; it collects nothing", Name());
}

bool CollectBehaviour::HasCapacity() const {
    switch (behaviour) {
        case CollectBehaviourType::Stack:
            return stack && stack->CanFit(1);
        case CollectBehaviourType::Generate:
            return static_cast<bool>(generator);
        case CollectBehaviourType::Collect:
            return true;
    }
    // Reached only by a value outside the enum, such as 3, which then takes nothing.
    return false;
}

void CollectBehaviour::TryAddToCurrency(ResourceController* resource) const {
    CreditIf(addToCurrency, resource);
}

void CollectBehaviour::DoCollect(ResourceController& resource) {
    auto flight = ResourceAnimationExtensions::AnimateCollect(resource, GetTransform(), 0.3f);
    // What the collector took is credited whatever becomes of the collector during the flight.
    const bool credit = addToCurrency;
    const engine::Ref<ResourceController> item(resource);
    flight.OnComplete([credit, item] {
        ResourceController* arrived = item.Get();
        if (arrived == nullptr) return;
        // The credit reads the amount from the item, so it has to come before the destruction.
        CreditIf(credit, arrived);
        // Its value now lives in the balance.
        arrived->GetWorld().Destroy(arrived->GetSceneObject());
    });
}

void CollectBehaviour::DoGenerate(ResourceController& resource) {
    const bool credit = addToCurrency;
    // The amount is handed over during this call, because CollectibleCollectController destroys
    // the item right after Treat in this mode.
    generator->Generate(resource.Amount(), [credit](ResourceController* item) { CreditIf(credit, item); });
}

void CollectBehaviour::DoStack(ResourceController& resource) {
    auto flight = ResourceAnimationExtensions::AnimateMoveToStack(resource, *stack, 0.3f);
    const bool credit = addToCurrency;
    const engine::Ref<ResourceController> item(resource);
    // Unlike in DoCollect the item is kept, as it now lies on the stack.
    flight.OnComplete([credit, item] { CreditIf(credit, item.Get()); });
}

void CollectBehaviour::Treat(ResourceController& resource) {
    switch (behaviour) {
        case CollectBehaviourType::Stack:
            return DoStack(resource);
        case CollectBehaviourType::Generate:
            return DoGenerate(resource);
        case CollectBehaviourType::Collect:
            return DoCollect(resource);
    }
}

}  // namespace detail
