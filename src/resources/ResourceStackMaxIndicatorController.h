#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "resources/ResourceStackController.h"

/// Shows a marker above the arrival point of the nearest resource stack at or above it while that stack is
/// full.
class ResourceStackMaxIndicatorController : public engine::Component {
  public:
    /// The marker.
    engine::Ref<engine::Transform> content;
    /// Added to the marker's local position.
    glm::vec3 offset{0};

    static void Reflect(engine::TypeBuilder<ResourceStackMaxIndicatorController>& type) {
        type.Field("content", &ResourceStackMaxIndicatorController::content)
            .Field("offset", &ResourceStackMaxIndicatorController::offset);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();

    engine::Ref<ResourceStackController> stack;
    engine::GuardedEvent<StackChangedEventArgs<ResourceController>>::Subscription subscription = 0;
};
