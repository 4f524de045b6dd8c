#pragma once

#include "characters/AICharacterController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

/// Keys that change who drives the character: F toggles first person, G hands it to the navigation motor,
/// which walks it to `destination`; the same key again gives it back to the joystick. The character's
/// `motors` list them in that order: joystick, first person, navigation.
class MotorSwitchKeys : public engine::Component {
  public:
    enum MotorIndex : int { kJoystick = 0, kFirstPerson = 1, kNavigation = 2 };

    engine::Ref<AICharacterController> character;
    engine::Ref<engine::Transform> destination;

    /// Which of the three drives now.
    int Current() const { return current_; }
    void Switch(int index);

    static void Reflect(engine::TypeBuilder<MotorSwitchKeys>& type) {
        type.Field("character", &MotorSwitchKeys::character)
            .Field("destination", &MotorSwitchKeys::destination);
    }

  protected:
    void Update() override;

  private:
    int current_ = kJoystick;
};
