#pragma once

#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "characters/CharacterMotor.h"
#include "characters/CharacterMoveWithPlatform.h"
#include "core/StateMachine.h"
#include "platform/data/Reflection.h"
#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/Rigidbody.h"

/// The wiring every character shares: its model, its animation component, its motors (exactly one enabled at
/// a time, the first from the first frame), its state machine and its platform follower. Movement requests go
/// to the enabled motor; with no live motor they answer false and the character reports standing still.
template <class TBaseState, class TAnimationController>
class CharacterBaseController : public engine::Component {
    static_assert(std::is_base_of_v<State, TBaseState>, "a character's states are states of its machine");

  public:
    virtual glm::vec3 Velocity() const {
        const CharacterMotor* motor = currentMotor.Get();
        return motor != nullptr ? motor->velocity() : glm::vec3(0);
    }
    /// 0 while the character is not alive, whatever its motor reports.
    virtual float CurrentSpeed() const { return IsAlive() ? glm::length(Velocity()) : 0.0f; }
    /// The model's forward.
    virtual glm::vec3 Forward() const { return character ? character->Forward() : GetTransform().Forward(); }
    virtual bool IsAlive() const { return isAlive_; }

    engine::Rigidbody* rigidbody() const { return rigidbody_.Get(); }
    StateMachine* stateMachine() const { return stateMachine_.Get(); }
    CharacterMoveWithPlatform* moveWithPlatform() const { return moveWithPlatform_.Get(); }
    CharacterMotor* CurrentMotor() const { return currentMotor.Get(); }
    const std::vector<engine::Ref<CharacterMotor>>& Motors() const { return motors; }

    engine::Transform* ActivePlatform() const {
        const CharacterMoveWithPlatform* follower = moveWithPlatform_.Get();
        return follower != nullptr ? follower->ActivePlatform() : nullptr;
    }
    virtual void SetActivePlatform(engine::Transform* platform) {
        if (CharacterMoveWithPlatform* follower = moveWithPlatform_.Get())
            follower->SetActivePlatform(platform);
    }

    /// Disables every motor on the character's object, the current one included.
    void DisableInput() {
        std::vector<CharacterMotor*> all;
        GetSceneObject().GetComponents(all);
        for (CharacterMotor* motor : all) motor->SetEnabled(false);
    }
    /// Makes `motor` the one enabled motor; a missing motor leaves none enabled.
    void SetCurrentMotor(CharacterMotor* motor) {
        if (motor == currentMotor.Get()) return;
        DisableInput();
        currentMotor = motor;
        if (motor != nullptr) motor->SetEnabled(true);
    }
    /// False, with the error "Invalid motor index", when `index` is outside `motors`; the current motor
    /// stays.
    bool SetCurrentMotor(int index) {
        if (index < 0 || static_cast<size_t>(index) >= motors.size()) {
            engine::Log::Error("Invalid motor index");
            return false;
        }
        SetCurrentMotor(motors[static_cast<size_t>(index)].Get());
        return true;
    }
    template <class TMotor>
    void SetCurrentMotor() {
        SetCurrentMotor(GetComponent<TMotor>());
    }

    /// The machine's state of type T (added when missing); null without a machine.
    template <class T>
    T* GetState() {
        StateMachine* machine = stateMachine_.Get();
        return machine != nullptr ? &machine->GetState<T>() : nullptr;
    }
    template <class T>
    void ChangeState() {
        if (StateMachine* machine = stateMachine_.Get()) machine->ChangeState<T>();
    }

    /// The straight-line distance to `destination` is at most `maxDistance`.
    bool HasReached(glm::vec3 destination, float maxDistance) const {
        return glm::distance(GetTransform().Position(), destination) <= maxDistance;
    }

    virtual bool MovePosition(glm::vec3 position) {
        CharacterMotor* motor = currentMotor.Get();
        return motor != nullptr && motor->MovePosition(position);
    }
    virtual bool LookAt(glm::vec3 direction) {
        CharacterMotor* motor = currentMotor.Get();
        return motor != nullptr && motor->LookAt(direction);
    }
    /// Looks from the model toward `target`; a missing target passes no direction at all.
    bool LookAt(engine::Transform* target) {
        if (target == nullptr) return LookAt(glm::vec3(0));
        const glm::vec3 from = character ? character->Position() : GetTransform().Position();
        return LookAt(target->Position() - from);
    }
    bool Stop() {
        CharacterMotor* motor = currentMotor.Get();
        return motor != nullptr && motor->Stop();
    }
    bool SetDestination(glm::vec3 destination) {
        CharacterMotor* motor = currentMotor.Get();
        return motor != nullptr && motor->SetDestination(destination);
    }
    bool IsMoving() const { return glm::length(Velocity()) > 0.001f; }

    static void Reflect(engine::TypeBuilder<CharacterBaseController>& type) {
        type.Field("character", &CharacterBaseController::character)
            .Field("animation", &CharacterBaseController::animation)
            .Field("motors", &CharacterBaseController::motors);
    }

    engine::Ref<engine::Transform> character;
    engine::Ref<TAnimationController> animation;
    std::vector<engine::Ref<CharacterMotor>> motors;

  protected:
    void Awake() override {
        rigidbody_ = GetComponent<engine::Rigidbody>();
        moveWithPlatform_ = GetComponent<CharacterMoveWithPlatform>();
        StateMachine* machine = GetComponent<StateMachine>();
        stateMachine_ = machine != nullptr ? machine : &GetSceneObject().template AddComponent<StateMachine>();
        if (!motors.empty()) currentMotor = motors.front();
        DisableInput();
    }
    void Start() override {
        if (CharacterMotor* motor = currentMotor.Get()) motor->SetEnabled(true);
    }

    engine::Ref<CharacterMotor> currentMotor;

  private:
    bool isAlive_ = true;
    engine::Ref<engine::Rigidbody> rigidbody_;
    engine::Ref<StateMachine> stateMachine_;
    engine::Ref<CharacterMoveWithPlatform> moveWithPlatform_;
};
