/*
 * Keeps the text over an enemy in step with that enemy's power. The enemy's callback leads to
 * UpdatePower, which replaces the running count with a new one, and Count writes each step through
 * Show. The member currentPower carries the value from one count to the next.
 */
#include "combat/PowerEnemyUIController.h"

#include <algorithm>
#include <cmath>

#include "combat/PowerUIController.h"
#include "platform/log/Log.h"

void PowerEnemyUIController::Reflect(engine::TypeBuilder<PowerEnemyUIController>& type) {
    type.Field("enemy", &PowerEnemyUIController::enemy)
        .Field("duration", &PowerEnemyUIController::duration)
        .Field("powerText", &PowerEnemyUIController::powerText)
        .Method("UpdatePower", &PowerEnemyUIController::UpdatePower);
}

void PowerEnemyUIController::Start() {
    RunnerBuilder::EnemyController* shown = enemy.Get();
    if (shown == nullptr) {
        engine::Log::Error("enemy power label '{}' names no enemy", Name());
        return;
    }
    // The enemy's list is never emptied, so the callback asks whether this label is still there.
    shown->OnPowerUpdate += [self = engine::Ref<PowerEnemyUIController>(this)] {
        if (PowerEnemyUIController* label = self.Get()) label->UpdatePower();
    };
    Show(shown->Power());
}

void PowerEnemyUIController::UpdatePower() {
    // Two counts would both write currentPower, so the old one ends first; the new one goes on
    // from the value it had reached.
    StopAllRoutines();
    const RunnerBuilder::EnemyController* shown = enemy.Get();
    if (shown == nullptr) return;
    const float target = shown->Power();
    // Also keeps the division below away from zero.
    if (duration <= 0) {
        currentPower = target;
        Show(currentPower);
        return;
    }
    StartRoutine(Count(target, std::abs(currentPower - target) / duration));
}

engine::Routine PowerEnemyUIController::Count(float target, float perSecond) {
    // Counts toward the enemy's power from either side, so that the label always ends on it.
    const float direction = target >= currentPower ? 1.0f : -1.0f;
    while ((target - currentPower) * direction > 0) {
        // From 10 to 25 in one second the rate is 15; a frame of 0.1 seconds gives 1.5, rounded up
        // to 2, so the label shows 12, 14 and so on.
        currentPower += direction * std::max(1.0f, std::ceil(perSecond * GetTime().DeltaTime()));
        Show(currentPower);
        co_await engine::NextFrame{};
    }
    // The last step can pass the target, as 24 to 26 does on the way to 25, so the exact value is
    // set here.
    currentPower = target;
    Show(currentPower);
}

void PowerEnemyUIController::Show(float power) {
    if (engine::TextLabel3D* label = powerText.Get()) label->text = PowerUIController::LabelText(power);
}
