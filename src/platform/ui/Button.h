#pragma once

#include "platform/object/AuthoredEvent.h"
#include "platform/ui/Selectable.h"

namespace engine {

/// A control that reports a click: a press and a release both on it while it is interactable.
class Button : public Selectable {
  public:
    /// Calls bound in data, then the listeners added in code (`onClick.AddListener`).
    AuthoredEvent onClick;

    void OnPointerClick() override;

    static void Reflect(TypeBuilder<Button>& type) {
        type.Base<Selectable>().Field("onClick", &Button::onClick);
    }
};

}  // namespace engine
