#include "combat/PowerUIController.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/GeneralNotation.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"

void PowerUIController::Reflect(engine::TypeBuilder<PowerUIController>& type) {
    type.Field("duration", &PowerUIController::duration)
        .Field("powerText", &PowerUIController::powerText)
        .Method("UpdatePower", &PowerUIController::UpdatePower);
}

std::string PowerUIController::LabelText(float power) {
    return "Lv. " + GeneralNotation::Format(power);
}

void PowerUIController::Start() {
    GameManager* manager = GameManager::Instance();
    vehicle = manager != nullptr ? dynamic_cast<VehicleController*>(manager->player.Get()) : nullptr;
    if (!vehicle) {
        engine::Log::Error("power label '{}' needs the player to be a vehicle", Name());
        return;
    }
    // The vehicle's list is never emptied, so the callback asks whether this label is still there.
    vehicle->OnPowerUpdate += [self = engine::Ref<PowerUIController>(this)] {
        if (PowerUIController* label = self.Get()) label->UpdatePower();
    };
    currentPower = vehicle->Power();
    Show(currentPower);
}

void PowerUIController::UpdatePower() {
    StopAllRoutines();
    if (!GetSceneObject().ActiveInHierarchy() || !vehicle) return;
    StartRoutine(Count(vehicle->Power()));
}

engine::Routine PowerUIController::Count(float target) {
    const float start = currentPower;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += GetTime().DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Halves go to the even neighbour under the default rounding mode.
        currentPower = std::nearbyint(start + (target - start) * t);
        Show(currentPower);
        co_await engine::NextFrame{};
    }
    currentPower = target;
    Show(currentPower);
}

void PowerUIController::Show(float power) {
    if (engine::TextLabel3D* label = powerText.Get()) label->text = LabelText(power);
}
