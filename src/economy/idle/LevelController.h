#pragma once

#include <string_view>

#include "economy/currency/IdleEntityController.h"

namespace IdleFramework {

/// An experience level. So far only the idle manager's reference to the player's level uses it; gathering
/// points and levelling up come with the level modifiers.
class LevelController : public IdleEntityController {
  public:
    std::string_view EntityType() const override { return "Level"; }

    static void Reflect(engine::TypeBuilder<LevelController>& type) { type.Base<IdleEntityController>(); }
};

}  // namespace IdleFramework
