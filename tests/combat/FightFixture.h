#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "interaction/InteractionActor.h"
#include "platform/data/Instantiate.h"
#include "runner/VehicleController.h"
#include "support/AssetFixture.h"
#include "types/AllTypes.h"

namespace combattest {

/// A vehicle of power 10 with an interaction actor on its body, the game manager that finds it, and a way to
/// place the rest of a fight from a template written in the test.
class FightFixture : public engine::testing::AssetFixture {
  protected:
    FightFixture() { RegisterAllTypes(); }

    void MakeVehicleAndManager(glm::vec3 at = glm::vec3(0)) {
        engine::SceneObject& vehicleObject = Create("Vehicle");
        vehicleObject.GetTransform().SetPosition(at);
        engine::SceneObject& body = Create("Body");
        body.GetTransform().SetParent(&vehicleObject.GetTransform(), false);
        body.AddComponent<InteractionActor>();
        vehicle = &vehicleObject.AddComponent<VehicleController>();
        vehicle->AddPower(10);
        manager = &Create("Game Manager").AddComponent<GameManager>();
    }
    /// Writes the template and instantiates it.
    void Place(const std::string& path, std::string_view text) {
        WriteAsset(path, text);
        std::string error;
        auto* original = Assets().Load<engine::ObjectTemplate>(path, error);
        ASSERT_NE(original, nullptr) << error;
        ASSERT_NE(engine::Instantiation::Instantiate(GetWorld(), *original), nullptr);
    }

    VehicleController* vehicle = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace combattest
