/*
 * Sells one carried item per time-out: OnTimeout pops it from the actor's stack, Show puts it on
 * the shelf or destroys it, and Credit pays for it and raises the event. The zone may work through
 * a separate instance for an actor, which shares the display and coins of the zone that made it
 * and reports sales in that zone's name.
 */
#include "yard/SellZoneController.h"

#include "interaction/InteractionActor.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "resources/CollectorController.h"

InteractionController* SellZoneController::GetInstance() {
    auto* instance = static_cast<SellZoneController*>(TimerInteractionController::GetInstance());
    // The base may hand back this very zone or nothing; only a separate instance needs the maker's
    // references and a link back to it.
    if (instance == nullptr || instance == this) return instance;
    instance->display = display;
    instance->coins = coins;
    instance->maker_ = this;
    return instance;
}

ResourceStackController* SellZoneController::CarriedStack() const {
    const InteractionActor* actor = currentActor.Get();
    if (actor == nullptr) return nullptr;
    const auto* collector = actor->GetSceneObject().GetComponentInParent<CollectorController>(true);
    return collector != nullptr ? collector->stack.Get() : nullptr;
}

void SellZoneController::OnTimeout() {
    ResourceStackController* carried = CarriedStack();
    ResourceController* item = carried != nullptr ? carried->Pop() : nullptr;
    if (item == nullptr) return;
    // Copied before Show, which may destroy the item and its amount with it.
    const IdleFramework::CurrencyAmount amount = item->Amount().Clone();
    Show(*item);
    Credit(amount);
}

void SellZoneController::Show(ResourceController& item) {
    DisplayStackController* shelf = display.Get();
    if (shelf == nullptr || shelf->Size() == 0) {
        GetWorld().Destroy(item.GetSceneObject());
        return;
    }
    if (shelf->HasMaxItems()) {
        // The shelf keeps the latest sales: the oldest item goes, its value already credited.
        ResourceController* oldest = shelf->GetItemAt(0);
        // Taken off the shelf before it is destroyed, so the stack is not left holding a dead
        // item.
        shelf->Remove(oldest);
        if (oldest != nullptr) GetWorld().Destroy(oldest->GetSceneObject());
    }
    shelf->GetNextPositionTransform(&item);
    shelf->Push(&item);
}

void SellZoneController::Credit(const IdleFramework::CurrencyAmount& amount) {
    amount.Clone().AddToCurrency();
    if (ResourceGenerator* generator = coins.Get()) generator->Generate(amount);
    // Listeners subscribe to the zone placed in the scene, so an instance raises its maker's
    // event, with the maker as sender.
    SellZoneController& zone = maker_ ? *maker_ : *this;
    if (zone.OnSell.SubscriberCount() > 0)
        zone.OnSell.Raise(&zone, CurrencyAmountEventArgs(amount, CurrencyAmountEventArgs::EventType::Gain));
}
