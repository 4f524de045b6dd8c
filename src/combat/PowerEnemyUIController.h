#pragma once

#include "combat/EnemyController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/render/TextLabel3D.h"

/// The label over an ordinary enemy. When the enemy's power changes it counts to it in whole steps of at
/// least 1 per frame, at a rate that covers the change in `duration` seconds.
class PowerEnemyUIController : public engine::Component {
  public:
    /// Restarts the count toward the enemy's power.
    void UpdatePower();

    float CurrentPower() const { return currentPower; }

    static void Reflect(engine::TypeBuilder<PowerEnemyUIController>& type);

  protected:
    void Start() override;

  private:
    engine::Routine Count(float target, float perSecond);
    void Show(float power);

    engine::Ref<RunnerBuilder::EnemyController> enemy;
    /// The counter behind the label; 0 until the first count.
    float currentPower = 0;
    /// Seconds of one count.
    float duration = 1;
    engine::Ref<engine::TextLabel3D> powerText;
};
