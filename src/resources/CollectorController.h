#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "resources/ResourceStackController.h"
#include "resources/ResourceType.h"

/// Marks a character as a collector: the kind of resource it collects and the stack it carries it in.
class CollectorController : public engine::Component {
  public:
    engine::Ref<ResourceType> resourceType;
    engine::Ref<ResourceStackController> stack;

    static void Reflect(engine::TypeBuilder<CollectorController>& type) {
        type.Field("resourceType", &CollectorController::resourceType)
            .Field("stack", &CollectorController::stack);
    }
};
