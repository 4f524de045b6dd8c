#pragma once

#include "combat/EnemyController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

/// The boss's power as a number and a bar, shown once the fight has started. After every hit both count down
/// to the boss's power over `duration` seconds, from whatever they show at that moment; the bar's full value
/// is the boss's power before the first frame.
class PowerBossUIController : public engine::Component {
  public:
    float CurrentPower() const { return currentPower; }

    static void Reflect(engine::TypeBuilder<PowerBossUIController>& type) {
        type.Field("content", &PowerBossUIController::content)
            .Field("counterTxt", &PowerBossUIController::counterTxt)
            .Field("boss", &PowerBossUIController::boss)
            .Field("fillableImage", &PowerBossUIController::fillableImage)
            .Field("duration", &PowerBossUIController::duration);
    }

  protected:
    void Start() override;

  private:
    void RevealContent();
    void UpdateCounter();
    void Show(float power);

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Text> counterTxt;
    /// Found in the scene when not set.
    engine::Ref<RunnerBuilder::EnemyController> boss;
    engine::Ref<engine::UiImage> fillableImage;
    /// Seconds of one count.
    float duration = 1;
    /// The bar's full value.
    float originalPower = 0;
    /// The value shown now.
    float currentPower = 0;
};
