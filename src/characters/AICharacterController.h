#pragma once

#include "characters/AICharacterBaseState.h"
#include "characters/CharacterAnimationController.h"
#include "characters/CharacterBaseController.h"
#include "characters/IAICharacter.h"

/// The toolkit's character: AI states, the standard animation component, and the speeds its motors read every
/// frame. Each frame ends with NextState, where subclasses choose what the character does next.
class AICharacterController
    : public CharacterBaseController<AICharacterBaseState, CharacterAnimationController>,
      public IAICharacter {
    using Base = CharacterBaseController<AICharacterBaseState, CharacterAnimationController>;

  public:
    /// The motors' speed while the character backs away.
    float moveSpeed = 8;
    /// The motors' speed otherwise.
    float moveBackwardsSpeed = 5;
    /// The character may walk backwards while looking elsewhere.
    bool moveBackwards = false;
    /// The motors' per-frame turning weight (1 or more turns at once).
    float rotationSpeed = 10;
    /// Scales the navigation motor's speed.
    float moveSpeedMultiplier = 1;

    ICharacterAnimationController* Animation() const override { return animation.Get(); }
    glm::vec3 Velocity() const override { return Base::Velocity(); }
    glm::vec3 Forward() const override { return Base::Forward(); }
    engine::Transform* ActivePlatform() const override { return Base::ActivePlatform(); }
    bool MovePosition(glm::vec3 position) override { return Base::MovePosition(position); }
    bool HasReached(glm::vec3 destination, float maxDistance) const override {
        return Base::HasReached(destination, maxDistance);
    }
    bool LookAt(engine::Transform* target) override { return Base::LookAt(target); }
    bool LookAt(glm::vec3 direction) override { return Base::LookAt(direction); }
    bool Stop() override { return Base::Stop(); }
    bool IsMoving() const override { return Base::IsMoving(); }
    bool SetDestination(glm::vec3 destination) override { return Base::SetDestination(destination); }
    void SetActivePlatform(engine::Transform* platform) override { Base::SetActivePlatform(platform); }

    static void Reflect(engine::TypeBuilder<AICharacterController>& type) {
        type.Base<Base>()
            .Field("moveSpeed", &AICharacterController::moveSpeed)
            .Field("moveBackwardsSpeed", &AICharacterController::moveBackwardsSpeed)
            .Field("moveBackwards", &AICharacterController::moveBackwards)
            .Field("rotationSpeed", &AICharacterController::rotationSpeed);
    }

  protected:
    /// Chooses the next state; nothing here.
    virtual void NextState() {}
    void Update() override {
        Base::Update();
        NextState();
    }
};
