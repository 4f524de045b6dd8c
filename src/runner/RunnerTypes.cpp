/*
 * Adds the runner's components and its road asset to the global type registry in a single call. A
 * new runner type needs its header above and its own Add line here.
 */
#include "runner/RunnerTypes.h"

#include "runner/CameraRig.h"
#include "runner/CameraTarget.h"
#include "runner/Environments.h"
#include "runner/FollowCursor.h"
#include "runner/GateController.h"
#include "runner/GateSizePowerController.h"
#include "runner/RoadMesh.h"
#include "runner/RoadNavMesh.h"
#include "runner/RunnerRoadData.h"
#include "runner/RunnnerRoadBuilder.h"
#include "runner/SegmentController.h"
#include "runner/SetEnvironment.h"
#include "runner/SpinWithTravel.h"
#include "runner/VehicleController.h"

void RegisterRunnerTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<CameraTarget>();
    registry.Add<CameraRig>();
    registry.Add<RoadMesh>();
    registry.Add<RoadNavMesh>();
    registry.Add<VehicleController>();
    registry.Add<SpinWithTravel>();
    registry.Add<RunnerBuilder::SegmentController>();
    registry.Add<RunnerBuilder::StoneSegmentController>();
    // The general gate is registered beside the game's own gate, which names it as its base in
    // Reflect.
    registry.Add<RunnerBuilder::GateController>();
    registry.Add<GateSizePowerController>();
    // A data asset rather than a component; the structs nested in it, such as Segment and
    // GateData, have no Add line here.
    registry.Add<RunnerBuilder::RunnerRoadData>();
    registry.Add<RunnerBuilder::RunnnerRoadBuilder>();
    registry.Add<FollowCursor>();
    registry.Add<Korvath::Environments>();
    registry.Add<SetEnvironment>();
}
