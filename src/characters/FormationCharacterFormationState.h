#pragma once

#include "characters/AICharacterBaseState.h"

class FormationCharacterController;

/// A formation member walking to its slot, and standing there facing the slot's direction once within 1 unit.
class FormationCharacterFormationState : public AICharacterBaseState {
  public:
    void UpdateState() override;
    void ExitState() override;

    static void Reflect(engine::TypeBuilder<FormationCharacterFormationState>& type) {
        type.Base<AICharacterBaseState>();
    }

  protected:
    void Awake() override;

    engine::Ref<FormationCharacterController> formation;
};
