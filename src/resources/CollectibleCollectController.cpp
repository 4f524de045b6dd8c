#include "resources/CollectibleCollectController.h"

bool CollectibleCollectController::CanCollect(CollectibleController* collectible) {
    if (collectible == nullptr || !CanCollect()) return false;
    const ResourceController* resource = collectible->resource.Get();
    return resource != nullptr && resource->IsResourceType(resourceType.Get());
}

bool CollectibleCollectController::TryCollect(CollectibleController* collectible) {
    if (!CanCollect(collectible)) return false;
    ResourceController& resource = *collectible->resource;
    Treat(resource);
    // The item survives where it was taken out (the stack holds it, the collect flight detached it); in the
    // Generate mode its value lives on in the generated items, so it goes too, even when it is not a child.
    if (behaviour == CollectBehaviourType::Generate) GetWorld().Destroy(resource.GetSceneObject());
    GetWorld().Destroy(collectible->GetSceneObject());
    return true;
}

void CollectibleCollectController::OnEnable() {
    CollectibleTriggerController* sensor = trigger.Get();
    if (sensor == nullptr) {
        engine::Log::Error("{}: the collector has no trigger to listen to", Name());
        return;
    }
    subscribed_ = sensor;
    intentSubscription_ = sensor->OnCollectIntent.Subscribe(
        [this](engine::Object* /*sender*/, const CollectEventArgs& args) { OnCollectIntent(args); });
    collectSubscription_ = sensor->OnCollect.Subscribe(
        [this](engine::Object* /*sender*/, const CollectEventArgs& args) { OnCollect(args); });
}

void CollectibleCollectController::OnDisable() {
    if (CollectibleTriggerController* sensor = subscribed_.Get()) {
        sensor->OnCollectIntent.Unsubscribe(intentSubscription_);
        sensor->OnCollect.Unsubscribe(collectSubscription_);
    }
    subscribed_.Reset();
}

void CollectibleCollectController::OnCollectIntent(const CollectEventArgs& args) {
    CollectibleTriggerController* sensor = subscribed_.Get();
    if (sensor != nullptr && CanCollect(args.collectible)) sensor->Collect(args.collectible);
}

void CollectibleCollectController::OnCollect(const CollectEventArgs& args) {
    if (CanCollect(args.collectible)) TryCollect(args.collectible);
}
