#pragma once

#include "economy/idle/LevelController.h"
#include "economy/idle/VisualController.h"

namespace IdleFramework {

/// A visual tier of a level controller's level, re-evaluated at each of its level-ups while enabled.
class VisualLevelController : public VisualController {
  public:
    LevelController* Level() const { return level.Get(); }
    /// Moves the level-up subscription to the new level controller.
    void SetLevel(LevelController* value);

    static void Reflect(engine::TypeBuilder<VisualLevelController>& type) {
        type.Base<VisualController>().Field("level", &VisualLevelController::level);
    }

  protected:
    int CurrentLevel() const override;
    bool HasSource() const override { return static_cast<bool>(level); }
    void WatchSource() override;

  private:
    engine::Ref<LevelController> level;
};

}  // namespace IdleFramework
