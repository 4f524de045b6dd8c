#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "ui/ButtonClickListener.h"

/// Base of an action bound to a button: while enabled, every click of `button` runs Execute.
class ButtonAction : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    /// The action a click runs; nothing in the base.
    virtual void Execute() {}
    /// Edit-time tools call this after a setting changed: an unset button becomes the one on this object.
    virtual void OnValidate();

    static void Reflect(engine::TypeBuilder<ButtonAction>& type) { type.Field("button", &ButtonAction::button); }

protected:
    void OnEnable() override;
    void OnDisable() override { click_.Stop(); }

private:
    ButtonClickListener click_;
};
