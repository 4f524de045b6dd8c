/*
 * Hands the clip, controller, override and animator types to the global registry. It creates no
 * clips or animators, it only makes their types known.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/data/Reflection.h"

namespace engine {

void RegisterAnimTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Add<AnimationClip>();
    registry.Add<AnimatorController>();
    registry.Add<AnimatorOverrideController>();
    registry.Add<Animator>();
}

}  // namespace engine
