/*
 * Flies the item to its destination, resolves the returned promise on arrival and then destroys
 * the item.
 */
#include "resources/CurrencyCollectAnimation.h"

#include "platform/object/World.h"
#include "resources/ResourceAnimationExtensions.h"

engine::Promise<> CurrencyCollectAnimation::Animate(const GeneratorAnimationData& data) {
    engine::Promise<> arrived;
    auto flight =
        ResourceAnimationExtensions::AnimateCollectCurrency(*data.target, *data.from, *data.to, duration);
    flight.SetEase(ease);
    const engine::Ref<engine::Transform> target(data.target);
    flight.OnComplete([arrived, target] {
        // Resolved first, so callbacks still find the item; they may destroy it, hence the handle
        // is read afterwards.
        arrived.Resolve();
        if (engine::Transform* item = target.Get()) item->GetWorld().Destroy(item->GetSceneObject());
    });
    return arrived;
}
