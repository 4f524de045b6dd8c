/*
 * Adds the value animation to the global registry, ahead of any lookup.
 */
#include "platform/valueanim/ValueAnimTypes.h"

#include "platform/data/Reflection.h"
#include "platform/valueanim/ValueAnimation.h"

namespace engine {

void RegisterValueAnimTypes() {
    TypeRegistry::Global().Add<ValueAnimation>();
}

}  // namespace engine
