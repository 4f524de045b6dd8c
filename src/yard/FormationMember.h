#pragma once

#include "characters/FormationController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

/// Puts the AI character on its object into `formation` when the scene starts and sets it walking to its
/// slot. The formation keeps no authored member list, so a scene names the formation on each member.
class FormationMember : public engine::Component {
  public:
    engine::Ref<FormationController> formation;

    static void Reflect(engine::TypeBuilder<FormationMember>& type) {
        type.Field("formation", &FormationMember::formation);
    }

  protected:
    void Start() override;
};
