/*
 * Searches the override pairs twice, first by asset identity and then by name, so an identity pair
 * wins even when a name pair stands before it in the list.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include <algorithm>

namespace engine {

Ref<AnimationClip> AnimatorOverrideController::Apply(const Ref<AnimationClip>& clip) const {
    const AnimationClip* played = clip.Get();
    if (played == nullptr) return clip;
    const auto replaces = [&](auto matches) {
        return std::find_if(clips.begin(), clips.end(), [&](const AnimationClipOverride& pair) {
            return pair.replacement && matches(pair);
        });
    };
    auto found = replaces([&](const AnimationClipOverride& pair) { return pair.original.Get() == played; });
    if (found == clips.end()) {
        // A pair with an original set is not tried by name, and a blank pair cannot match an
        // unnamed clip.
        found = replaces([&](const AnimationClipOverride& pair) {
            return !pair.original && !pair.originalName.empty() && pair.originalName == played->Name();
        });
    }
    return found == clips.end() ? clip : found->replacement;
}

}  // namespace engine
