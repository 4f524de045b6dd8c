#pragma once

#include <string>

#include "core/EndGameUIController.h"
#include "core/GameManager.h"
#include "interaction/InteractionFixture.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimatorController.h"
#include "platform/path/SplineFollower.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "runner/GateSizePowerController.h"
#include "runner/RunnerTypes.h"
#include "runner/SegmentController.h"
#include "runner/VehicleController.h"

namespace runnertest {

/// A straight road along +z with the vehicle at its start, built as the game scene builds it (a body with the
/// Player actor, a roller with the Roller actor, a ragdoll, effects and the fail panel), and helpers that put
/// rows of gates across the road.
class VehicleFixture : public interactiontest::InteractionFixture {
  protected:
    static constexpr float kRollerWidth = 2.6f;

    VehicleFixture();

    /// A row of gates at `z`: one per JSON object of GateSizePowerController fields, left to right, 3 units
    /// apart.
    RunnerBuilder::SegmentController& MakeRow(float z, std::initializer_list<std::string> gates);
    GateSizePowerController& GateOf(RunnerBuilder::SegmentController& row, size_t index);

    /// Steers to `sideways` and starts the run.
    void StartDriving(float sideways = 0);
    /// Drags the finger `sideways` units across, over 5 frames.
    void Steer(float sideways);
    /// Drives until the vehicle is `z` along the road, at most 10 seconds.
    void DriveTo(float z);
    void PlaceAt(float z) { follower->SetPercent(z / path->Length()); }

    /// A controller whose every named trigger enters its state, restarting it, so a count of entries is a
    /// count of the frames the trigger was set in.
    engine::AnimatorController& RecordingAnimator(std::initializer_list<const char*> triggers);

    GameManager* manager;
    engine::SplinePath* path;
    engine::SplineFollower* follower;
    VehicleController* vehicle;
    engine::Transform* roller;
    engine::Collider* rollerCollider;
    engine::Rigidbody* ragdollBody;
    engine::SceneObject* character;
    engine::SceneObject* deadFX;
    engine::SceneObject* diggingFX;
    engine::SceneObject* failPanel;
    engine::Animator* vehicleAnimator;
    engine::Material* positive;
    engine::Material* negative;
};

}  // namespace runnertest
