#include "resources/CollectibleTriggerController.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

void CollectibleTriggerController::FixedUpdate() {
    numResults = engine::PhysicsSystem::Of(GetWorld())
                     .OverlapSphere(GetTransform().Position(), radius, results, layerMask);
    // Listeners may destroy what the query found before the later ones are looked at, so each is held by
    // handle.
    std::array<engine::Ref<engine::Collider>, kBufferSize> found;
    for (int i = 0; i < numResults; ++i) found[static_cast<size_t>(i)] = results[static_cast<size_t>(i)];
    for (int i = 0; i < numResults; ++i) {
        const engine::Collider* collider = found[static_cast<size_t>(i)].Get();
        if (collider == nullptr) continue;
        collectible = collider->GetComponent<CollectibleController>();
        CollectibleController* candidate = collectible.Get();
        if (candidate != nullptr && !candidate->Collected() && candidate->Collectable())
            OnCollectIntent.Raise(this, CollectEventArgs(candidate));
    }
}

void CollectibleTriggerController::Collect(CollectibleController* target) {
    if (target == nullptr || target->Collected()) return;
    const engine::Ref<CollectibleController> held(target);
    const auto subscription = target->OnCollect.Subscribe(
        [this](engine::Object* /*sender*/, const CollectEventArgs& args) { OnCollect.Raise(this, args); });
    target->Collect(&GetTransform());
    // The collectible raises synchronously, so the subscription has served once it returns.
    if (CollectibleController* still = held.Get()) still->OnCollect.Unsubscribe(subscription);
}
