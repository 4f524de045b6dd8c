#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "platform/ui/Toggle.h"

/// One button of a tab strip: a toggle that announces when it is switched on.
class TabButtonController : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;
    /// Raised, with this button as sender, when the toggle is switched on.
    engine::GuardedEvent<engine::EventArgs> OnSelect;

    /// False while the toggle is unset.
    bool IsOn() const { return toggle && toggle->isOn; }
    /// Changes the toggle only when the value differs, so an unchanged value raises nothing.
    void SetIsOn(bool isOn);

    static void Reflect(engine::TypeBuilder<TabButtonController>& type) {
        type.Field("toggle", &TabButtonController::toggle);
    }

protected:
    void Awake() override;
};
