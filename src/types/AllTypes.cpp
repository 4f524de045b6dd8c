#include "types/AllTypes.h"

#include "core/CoreTypes.h"

void RegisterAllTypes() { RegisterCoreTypes(); }
