#pragma once

#include <glm/glm.hpp>

#include "core/State.h"
#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"

class AICharacterController;

/// A behaviour of an AI character, run by the character's state machine.
class AICharacterBaseState : public State {
  public:
    static void Reflect(engine::TypeBuilder<AICharacterBaseState>& /*type*/) {}

  protected:
    /// Finds the character; subclasses extend it.
    void Awake() override;

    engine::Ref<AICharacterController> character;
    glm::vec3 destination{0};
    glm::vec3 direction{0};
};

/// A state in which the character does nothing.
class AICharacterIdleState : public AICharacterBaseState {
  public:
    static void Reflect(engine::TypeBuilder<AICharacterIdleState>& type) {
        type.Base<AICharacterBaseState>();
    }
};
