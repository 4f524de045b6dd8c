#include "runner/RunnerTypes.h"

#include "runner/CameraTarget.h"

void RegisterRunnerTypes() { engine::TypeRegistry::Global().Add<CameraTarget>(); }
