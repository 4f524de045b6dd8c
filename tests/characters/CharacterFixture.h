#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "characters/AICharacterController.h"
#include "characters/CharacterMotor.h"
#include "support/WorldFixture.h"

namespace charactertest {

/// A motor that reports the velocity a test gives it and remembers the directions it was asked to look in.
class FakeMotor : public CharacterMotor {
  public:
    glm::vec3 reported{0};
    std::vector<glm::vec3> looks;
    std::vector<glm::vec3> moves;

    glm::vec3 velocity() const override { return reported; }
    bool LookAt(glm::vec3 direction) override {
        looks.push_back(direction);
        return true;
    }
    bool MovePosition(glm::vec3 position) override {
        moves.push_back(position);
        GetTransform().SetPosition(position);
        return true;
    }
};

class CharacterFixture : public engine::testing::WorldFixture {
  protected:
    /// Adds the components that `setUp` adds to a new inactive object, then a controller driven by `motors`
    /// (the motors `setUp` returns), and activates it so that every creation step sees the whole character.
    template <class SetUp>
    AICharacterController& MakeCharacter(const char* name, SetUp setUp) {
        engine::SceneObject& object = Create(name);
        object.SetActive(false);
        std::vector<CharacterMotor*> motors = setUp(object);
        auto& character = object.AddComponent<AICharacterController>();
        character.character = &object.GetTransform();
        for (CharacterMotor* motor : motors) character.motors.emplace_back(motor);
        object.SetActive(true);
        return character;
    }
};

}  // namespace charactertest
