#pragma once

#include "interaction/InteractionActorType.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

class InteractionController;
class InteractionTrigger;

/// Something that can interact: the player's vehicle, its roller, a projectile, an enemy. Triggers find it on the
/// collider that enters them or on the nearest ancestor that has one. Subclasses refuse interactions by answering
/// false below; the base accepts everything.
class InteractionActor : public engine::Component {
public:
    virtual bool CanInteract() { return true; }
    virtual bool CanInteractWith(InteractionTrigger* /*trigger*/) { return true; }
    virtual bool CanInteractWith(InteractionController* /*controller*/) { return true; }

    static void Reflect(engine::TypeBuilder<InteractionActor>& type) {
        type.Field("canInteract", &InteractionActor::canInteract).Field("actorType", &InteractionActor::actorType);
    }

protected:
    /// Authored for subclasses; the base rules do not read it.
    bool canInteract = true;
    /// Which kind of actor this is; triggers filter on it.
    InteractionActorType actorType = InteractionActorType::None;

private:
    friend class InteractionTrigger;  // filters on actorType
};
