/*
 * Adds the spline path and follower types to the global registry.
 */
#include "platform/path/PathTypes.h"

#include "platform/path/SplineFollower.h"

namespace engine {

void RegisterPathTypes() {
    TypeRegistry::Global().Add<SplinePath>();
    TypeRegistry::Global().Add<SplineFollower>();
}

}  // namespace engine
