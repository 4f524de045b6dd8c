#pragma once

#include <vector>

#include "VehicleFixture.h"
#include "economy/currency/CurrencyController.h"
#include "economy/idle/IdleManager.h"
#include "platform/render/MeshFilter.h"
#include "resources/ResourceStackController.h"
#include "runner/StoneInteractionController.h"
#include "runner/VehicleStackController.h"

namespace runnertest {

/// The vehicle with what mining needs: three brick piles, a roller whose second material glows, the run's
/// "stone" currency in an idle manager, a brick template worth one brick, and stones on the road. The piles
/// run their first frame with the test's first frame, so a shop made before it is found as in a scene load.
class MiningFixture : public VehicleFixture {
  protected:
    static constexpr engine::Color kRest{0.2f, 0.5f, 0.9f, 1};

    MiningFixture();

    /// A stone of `fields` at `position`: an icosphere of 960 vertices and radius 1.5 inside a trigger for
    /// the roller. With `vertices`, the stone's mesh is those points (mesh space) instead.
    StoneInteractionController& MakeStone(glm::vec3 position, const std::string& fields,
                                          std::vector<glm::vec3> vertices = {});
    /// Drives until the vehicle is mining, at most 5 seconds; false when it never starts.
    bool DriveIntoStone();
    engine::Mesh& MeshOf(StoneInteractionController& stone);
    float Bricks() const { return bricks->Amount(); }
    /// Bricks made so far, flying or stacked.
    size_t BricksMade();
    engine::Color RollerColor() const { return rollerRenderer->SharedMaterial(1)->MainColor(); }
    /// Where the roller is now: its middle in the world.
    glm::vec3 RollerCentre() const { return roller->Position(); }

    IdleFramework::CurrencyController* bricks;
    std::vector<ResourceStackController*> stacks;
    VehicleStackController* vehicleStacks;
    engine::MeshRenderer* rollerRenderer;
    engine::SceneObject* explosionFX;
    engine::ObjectTemplate* brickTemplate;
};

}  // namespace runnertest
