/*
 * Writes a stone's power into its label once at the start, in the text format shared by the power
 * labels; if either reference is missing it logs an error and writes nothing.
 */
#include "combat/PowerStoneUIController.h"

#include "combat/PowerUIController.h"
#include "platform/log/Log.h"

void PowerStoneUIController::Reflect(engine::TypeBuilder<PowerStoneUIController>& type) {
    type.Field("Stone", &PowerStoneUIController::Stone).Field("powerText", &PowerStoneUIController::powerText);
}

void PowerStoneUIController::Start() {
    const StoneInteractionController* stone = Stone.Get();
    engine::TextLabel3D* label = powerText.Get();
    if (stone == nullptr || label == nullptr) {
        // With both missing, the message names only the stone.
        engine::Log::Error("stone power label '{}' needs its {}", Name(), stone == nullptr ? "stone" : "text");
        return;
    }
    label->text = PowerUIController::LabelText(stone->Power());
}
