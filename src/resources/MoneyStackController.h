#pragma once

#include <glm/glm.hpp>

#include "platform/data/ObjectTemplate.h"
#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "resources/ResourceController.h"
#include "resources/StackController.h"

/// A stack of money items held under a container, without a layout. The grid fields and the template are
/// authored for scenes that lay out or spawn money themselves; the stack does not read them.
class MoneyStackController : public BaseStackController<ResourceController> {
  public:
    int maxRows = 0;
    int maxCols = 0;
    glm::vec3 spacing{1, 1, 1};
    engine::Ref<engine::ObjectTemplate> prefab;

    int Size() const override { return size; }
    /// Sets the capacity; the items already held stay.
    void SetSize(int newSize) { size = newSize; }
    engine::Transform* GetNextPositionTransform() const { return stackContainer.Get(); }

    static void Reflect(engine::TypeBuilder<MoneyStackController>& type) {
        type.Field("size", &MoneyStackController::size)
            .Field("stackContainer", &MoneyStackController::stackContainer)
            .Field("maxRows", &MoneyStackController::maxRows)
            .Field("maxCols", &MoneyStackController::maxCols)
            .Field("spacing", &MoneyStackController::spacing)
            .Field("prefab", &MoneyStackController::prefab);
    }

  protected:
    void OnAddItem(ResourceController* item) override;
    void OnRemoveItem(ResourceController* item) override;

  private:
    int size = -1;
    engine::Ref<engine::Transform> stackContainer;
};
