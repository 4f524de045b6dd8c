#pragma once

#include <string>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/render/TextLabel3D.h"
#include "runner/VehicleController.h"

/// The label over the player's vehicle: after every power change it counts in whole numbers to the new power
/// over `duration` seconds and ends on the exact power.
class PowerUIController : public engine::Component {
  public:
    /// The text of every power label: "Lv. " and the power in general notation.
    static std::string LabelText(float power);

    /// Restarts the count toward the vehicle's power; an inactive label keeps its value.
    void UpdatePower();

    float CurrentPower() const { return currentPower; }

    static void Reflect(engine::TypeBuilder<PowerUIController>& type);

  protected:
    void Start() override;

  private:
    void Show(float power);

    engine::Ref<VehicleController> vehicle;
    /// The value the label shows now.
    float currentPower = 0;
    /// Seconds of one count.
    float duration = 1;
    engine::Ref<engine::TextLabel3D> powerText;
};
