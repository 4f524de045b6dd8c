/*
 * Shows the boss's remaining power as a number and a bar. Start picks the boss, records its power
 * as the full bar and listens for changes; the start of the fight reveals the panel. Both events
 * lead to UpdateCounter, whose routine passes each step to Show.
 */
#include "combat/PowerBossUIController.h"

#include "combat/BossHurtController.h"
#include "combat/PowerCount.h"
#include "core/GameManager.h"
#include "core/GeneralNotation.h"
#include "core/ObjectExtensions.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

void PowerBossUIController::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        // The manager's list is never emptied, so the callback asks whether this display is still there.
        manager->OnFightHasStarted += [self = engine::Ref<PowerBossUIController>(this)] {
            if (PowerBossUIController* display = self.Get()) display->RevealContent();
        };
    }
    // A boss set in the scene data takes precedence over the search.
    if (!boss) {
        if (const auto* hurt = GetWorld().FindObjectOfType<BossHurtController>()) boss = hurt->Boss();
    }
    RunnerBuilder::EnemyController* shown = boss.Get();
    if (shown == nullptr) return;
    originalPower = currentPower = shown->Power();
    shown->OnPowerUpdate += [self = engine::Ref<PowerBossUIController>(this)] {
        if (PowerBossUIController* display = self.Get()) display->UpdateCounter();
    };
}

void PowerBossUIController::RevealContent() {
    if (engine::Transform* panel = content.Get())
        ObjectExtensions::ToggleActive(panel->GetSceneObject(), true);
    // Start writes nothing to the text or bar, so the reveal has to fill them.
    UpdateCounter();
}

void PowerBossUIController::UpdateCounter() {
    const RunnerBuilder::EnemyController* shown = boss.Get();
    if (shown == nullptr) return;
    // Two counts running together would both write to the same text and bar, so a new one replaces
    // the old.
    StopAllRoutines();
    StartRoutine(
        CountPower(GetTime(), currentPower, shown->Power(), duration, [this](float power) { Show(power); }));
}

void PowerBossUIController::Show(float power) {
    if (engine::Text* text = counterTxt.Get()) text->text = GeneralNotation::Format(power);
    // A boss that starts without power has nothing to lose: its bar is empty, not 0/0.
    if (engine::UiImage* bar = fillableImage.Get())
        bar->fillAmount = originalPower > 0 ? power / originalPower : 0;
}
