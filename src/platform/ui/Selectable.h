#pragma once

#include <glm/vec2.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Graphic.h"

namespace engine {

/// The tints a selectable puts on its target graphic in each state (they multiply the graphic's own colour).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Reflect(TypeBuilder<ColorBlock>& type) {
        type.Field("normalColor", &ColorBlock::normalColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("disabledColor", &ColorBlock::disabledColor);
    }
};

/// Base of the controls the event system presses: a state (normal, pressed, disabled) shown by tinting a
/// graphic. Presses go to the nearest selectable at or above the top-most element under the pointer.
class Selectable : public Component {
  public:
    /// Off, the control refuses presses and shows its disabled tint.
    bool interactable = true;
    /// The graphic tinted by the state; the graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    /// Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    // Sent by the event system: a press landing on this control, its release, a press and release both on it,
    // and each movement while it holds the press.
    virtual void OnPointerDown(glm::vec2 screenPoint);
    virtual void OnPointerUp();
    virtual void OnPointerClick() {}
    virtual void OnDrag(glm::vec2 /*screenPoint*/) {}

    /// Shows the current state on the driven graphics; the UI system calls it at every layout step.
    virtual void Refresh();

    static void Reflect(TypeBuilder<Selectable>& type) {
        type.Field("interactable", &Selectable::interactable)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("colors", &Selectable::colors);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool pressed_ = false;
};

}  // namespace engine
