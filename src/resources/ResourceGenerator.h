#pragma once

#include "resources/GeneratorController.h"
#include "resources/ResourceController.h"

/// Makes resource items, each carrying its block of the amount.
class ResourceGenerator : public GeneratorController<ResourceController> {
  public:
    static void Reflect(engine::TypeBuilder<ResourceGenerator>& type) {
        type.Base<GeneratorController<ResourceController>>();
    }

  protected:
    ResourceController* GetInstance(GeneratorData& data) override;
};
