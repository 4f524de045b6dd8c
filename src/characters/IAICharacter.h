/*
 * Lets other code move, aim and stop a character without knowing its concrete class. Both LookAt
 * forms, MovePosition, SetDestination and Stop return a bool, while reads such as Velocity are
 * const.
 */
#pragma once

#include <glm/glm.hpp>

class ICharacterAnimationController;

namespace engine {
class Transform;
}

/// What formations, followers and platforms ask of a character, whatever its states and animation component.
class IAICharacter {
  public:
    virtual ~IAICharacter() = default;
    virtual ICharacterAnimationController* Animation() const = 0;
    virtual glm::vec3 Velocity() const = 0;
    virtual glm::vec3 Forward() const = 0;
    virtual engine::Transform* ActivePlatform() const = 0;
    virtual bool MovePosition(glm::vec3 position) = 0;
    virtual bool HasReached(glm::vec3 destination, float maxDistance) const = 0;
    // Overloaded by argument: a Transform names a thing to look at, while a vec3 is taken as a
    // direction, not a point.
    virtual bool LookAt(engine::Transform* target) = 0;
    virtual bool LookAt(glm::vec3 direction) = 0;
    virtual bool Stop() = 0;
    virtual bool IsMoving() const = 0;
    virtual bool SetDestination(glm::vec3 destination) = 0;
    virtual void SetActivePlatform(engine::Transform* platform) = 0;
};
