#include "types/AllTypes.h"

#include "core/CoreTypes.h"
#include "platform/path/PathTypes.h"

void RegisterAllTypes() {
    engine::RegisterPathTypes();
    RegisterCoreTypes();
}
