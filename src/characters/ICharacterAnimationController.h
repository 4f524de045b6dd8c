#pragma once

namespace engine {
class Animator;
}

/// What a character's animation component offers the rest of the character.
class ICharacterAnimationController {
  public:
    virtual ~ICharacterAnimationController() = default;
    /// Null when the model has none.
    virtual engine::Animator* Animator() const = 0;
};
