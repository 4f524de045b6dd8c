#pragma once

#include <glm/glm.hpp>

#include "economy/currency/CurrencyAmount.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "resources/ResourceType.h"

/// A small item that carries an amount of a currency and has a kind; it flies into stacks or to collectors.
class ResourceController : public engine::Component {
  public:
    /// The visual child. Flights move it apart from the item's own transform, so the item can already sit in
    /// its stack place while its look is still flying.
    engine::Ref<engine::Transform> content;
    /// The item's extent; stacks take `size.y` times the item's local scale y as its height.
    glm::vec3 size{1, 1, 1};

    IdleFramework::CurrencyAmount& Amount() { return amount; }
    const IdleFramework::CurrencyAmount& Amount() const { return amount; }
    void SetAmount(const IdleFramework::CurrencyAmount& value) { amount = value; }

    /// The same kind asset as `type`; two unset kinds count as the same.
    bool IsResourceType(const ResourceType* type) const { return resourceType.Get() == type; }
    void SetResourceType(ResourceType* type) { resourceType = type; }

    /// The item's height in a stack.
    float Height() const;

    static void Reflect(engine::TypeBuilder<ResourceController>& type) {
        type.Field("content", &ResourceController::content)
            .Field("amount", &ResourceController::amount)
            .Field("resourceType", &ResourceController::resourceType)
            .Field("size", &ResourceController::size);
    }

  protected:
    IdleFramework::CurrencyAmount amount;
    engine::Ref<ResourceType> resourceType;
};
