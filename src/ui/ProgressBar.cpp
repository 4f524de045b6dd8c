/*
 * Keeps the goal in `value` and the drawn amount in `currentValue`. SetValue stores the goal at
 * once, then either jumps the drawn amount to it or lets a tween move it, and UpdateState copies
 * the drawn amount to whichever visuals are set.
 */
#include "ui/ProgressBar.h"

#include "core/ObjectExtensions.h"
#include "platform/object/World.h"
#include "platform/tween/ValueTweens.h"

void ProgressBar::SetActive(bool newActive, bool /*instant*/) {
    if (newActive == active) return;
    active = newActive;
    UpdateState();
}

engine::Promise<> ProgressBar::SetValue(float newValue, bool instant) {
    engine::Promise<> arrived;
    value = newValue;
    StopAnimation();
    if (instant) {
        currentValue = newValue;
        UpdateState();
        arrived.Resolve();
        return arrived;
    }
    const engine::Ref<ProgressBar> self(this);
    // Starts from the amount on screen, so a new goal never makes the bar jump: interrupted at 0.4
    // with a goal of 0.2, it runs from 0.4 to 0.2, again over the full 0.3 seconds.
    tween = engine::tween::Float(GetWorld(), currentValue, newValue, kAnimationSeconds, [self](float shown) {
        self->currentValue = shown;
        self->UpdateState();
    });
    tween.SetTarget(engine::Ref<engine::Object>(this)).OnComplete([arrived] { arrived.Resolve(); });
    return arrived;
}

void ProgressBar::UpdateState() {
    if (engine::Transform* root = content.Get()) ObjectExtensions::ToggleActive(*root, active && ActiveSelf());
    if (engine::Slider* bar = slider.Get()) bar->SetValue(currentValue);
    if (engine::UiImage* image = fill.Get()) image->SetFillAmount(currentValue);
}

void ProgressBar::StopAnimation() {
    if (tween.IsActive()) tween.Kill();
    tween = {};
}
