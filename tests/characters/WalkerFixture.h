#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "CharacterFixture.h"
#include "characters/CharacterMovement.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace charactertest {

/// Remembers where its object stood after each physics step; added after the walking component, it runs
/// after it.
class StepRecorder : public engine::Component {
  public:
    std::vector<glm::vec3> positions;

    /// The last physics step's displacement.
    glm::vec3 LastStep() const {
        return positions.size() < 2 ? glm::vec3(0) : positions.back() - positions[positions.size() - 2];
    }

  protected:
    void FixedUpdate() override { positions.push_back(GetTransform().Position()); }
};

/// Capsule walkers (height 2, radius 0.5, origin at the capsule's centre) on a floor whose top is at y = 0,
/// stepped at the physics step so that every frame runs exactly one physics step.
class WalkerFixture : public CharacterFixture {
  protected:
    static constexpr float kStep = 0.02f;
    /// Where a walker's centre rests on the floor: half its height plus the controller's skin.
    static constexpr float kStandingHeight = 1.02f;

    engine::BoxCollider& AddBox(const char* name, glm::vec3 position, glm::vec3 size) {
        engine::SceneObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = size;
        return box;
    }
    engine::BoxCollider& AddFloor() { return AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    /// Adds a capsule controller and a walking component, as the setUp of MakeCharacter or on its own.
    static CharacterMovement& AddWalking(engine::SceneObject& object) {
        auto& capsule = object.AddComponent<engine::CharacterController>();
        capsule.skinWidth = 0.02f;
        return object.AddComponent<CharacterMovement>();
    }

    /// The number by which an input script names the frame `offset` frames after the next one.
    uint64_t At(uint64_t offset = 0) { return GetWorld().GetTime().frameCount + 1 + offset; }
    /// Replays `script` (see At) from now on.
    void Play(const std::string& script) {
        auto parsed = engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed.script) << parsed.error;
        GetWorld().SetInputSource(std::make_unique<engine::ScriptInputSource>(std::move(*parsed.script)));
    }

    void Steps(int count) { StepFrames(count, kStep); }
};

}  // namespace charactertest
