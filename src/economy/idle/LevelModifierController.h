#pragma once

#include <string_view>

#include "economy/idle/LevelController.h"
#include "economy/idle/LeveledModifierController.h"
#include "platform/object/Ref.h"

namespace IdleFramework {

/// A modifier whose number follows a level controller's level (level 1 when none is bound). It is always
/// unlocked: nothing in the economy ties it to a condition.
class LevelModifierController : public LeveledModifierController {
  public:
    std::string_view EntityType() const override { return "LevelModifier"; }

    static void Reflect(engine::TypeBuilder<LevelModifierController>& type) {
        type.Base<LeveledModifierController>().Field("level", &LevelModifierController::level);
    }

  protected:
    void Awake() override;
    int SourceLevel() const override;
    bool SourceUnlocks() const override { return true; }

  private:
    engine::Ref<LevelController> level;
};

}  // namespace IdleFramework
