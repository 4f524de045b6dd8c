#pragma once

#include "resources/CollectibleController.h"
#include "resources/GeneratorController.h"

/// Makes collectibles, each carrying its block of the amount in its resource item.
class CollectibleGenerator : public GeneratorController<CollectibleController> {
  public:
    static void Reflect(engine::TypeBuilder<CollectibleGenerator>& type) {
        type.Base<GeneratorController<CollectibleController>>();
    }

  protected:
    CollectibleController* GetInstance(GeneratorData& data) override;
};
