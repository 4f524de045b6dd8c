#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/promise/Promise.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

/// A bar that shows a value from 0 to 1 on a slider and/or a filled image and animates toward new values.
class ProgressBar : public engine::Component {
public:
    /// Seconds an animated SetValue takes.
    static constexpr float kAnimationSeconds = 0.3f;

    /// Whether the bar should show.
    bool Active() const { return active; }
    /// The value the bar is moving to (or shows).
    float Value() const { return value; }
    /// A subclass answers false to keep the bar hidden whatever `active` says.
    virtual bool ActiveSelf() const { return true; }

    /// `instant` is accepted for callers that pass it; showing and hiding are always at once.
    void SetActive(bool newActive, bool instant);
    /// Moves the shown value to `newValue`. The promise resolves when the bar gets there; a later SetValue ends
    /// this one's animation and leaves its promise pending for ever.
    engine::Promise<> SetValue(float newValue, bool instant);
    /// Applies `active` and the shown value to the visuals.
    virtual void UpdateState();

    static void Reflect(engine::TypeBuilder<ProgressBar>& type) {
        type.Field("active", &ProgressBar::active)
            .Field("value", &ProgressBar::value)
            .Field("content", &ProgressBar::content)
            .Field("slider", &ProgressBar::slider)
            .Field("fill", &ProgressBar::fill);
    }

protected:
    void Start() override { UpdateState(); }
    void OnEnable() override { UpdateState(); }

    bool active = false;
    float value = 0;
    /// The bar's visual root, shown and hidden.
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::UiImage> fill;

private:
    void StopAnimation();

    /// The value shown at this moment.
    float currentValue = 0;
    engine::tween::Tween tween;
};
