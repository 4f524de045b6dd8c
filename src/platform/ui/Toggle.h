#pragma once

#include "platform/object/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace engine {

/// An on/off switch: a click flips it; the checkmark graphic is enabled only while it is on.
class Toggle : public Selectable {
  public:
    bool isOn = true;
    /// Shown while on (a checkmark, a lit lamp).
    Ref<Graphic> graphic;
    /// Raised with the new value (bindings without an argument of their own receive it).
    AuthoredEvent onValueChanged;

    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick() override;
    void Refresh() override;

    static void Reflect(TypeBuilder<Toggle>& type) {
        type.Base<Selectable>()
            .Field("isOn", &Toggle::isOn)
            .Field("graphic", &Toggle::graphic)
            .Field("onValueChanged", &Toggle::onValueChanged)
            .Method("SetIsOn", &Toggle::SetIsOn);
    }
};

}  // namespace engine
