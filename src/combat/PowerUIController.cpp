/*
 * Shows the player's vehicle power and counts to each new value. Start finds the vehicle through
 * the game manager, subscribes to its power updates and shows the first value; each update then
 * restarts a CountPower routine, which writes currentPower and calls Show.
 */
#include "combat/PowerUIController.h"

#include "combat/PowerCount.h"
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
    // A missing player and a player of another type both give null here, so one check covers them.
    vehicle = manager != nullptr ? dynamic_cast<VehicleController*>(manager->player.Get()) : nullptr;
    if (!vehicle) {
        engine::Log::Error("power label '{}' needs the player to be a vehicle", Name());
        return;
    }
    // The vehicle's list is never emptied, so the callback asks whether this label is still there.
    vehicle->OnPowerUpdate += [self = engine::Ref<PowerUIController>(this)] {
        if (PowerUIController* label = self.Get()) label->UpdatePower();
    };
    // Sets the counter as well as the text, so the first count starts from the power on show and
    // not from 0.
    currentPower = vehicle->Power();
    Show(currentPower);
}

void PowerUIController::UpdatePower() {
    StopAllRoutines();
    if (!GetSceneObject().ActiveInHierarchy() || !vehicle) return;
    // The routine writes currentPower by reference and calls back through this label, so it must
    // not outlive it. A restart in mid-count begins at the value reached so far.
    StartRoutine(CountPower(GetTime(), currentPower, vehicle->Power(), duration,
                            [this](float power) { Show(power); }));
}

void PowerUIController::Show(float power) {
    if (engine::TextLabel3D* label = powerText.Get()) label->text = LabelText(power);
}
