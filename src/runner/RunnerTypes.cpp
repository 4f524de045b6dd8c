#include "runner/RunnerTypes.h"

#include "runner/CameraTarget.h"
#include "runner/FinishLine.h"
#include "runner/FollowCursor.h"
#include "runner/RoadMesh.h"

void RegisterRunnerTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<CameraTarget>();
    registry.Add<RoadMesh>();
    registry.Add<FinishLine>();
    registry.Add<FollowCursor>();
}
