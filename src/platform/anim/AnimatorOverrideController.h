#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/data/TypeBuilder.h"
#include "platform/object/DataAsset.h"
#include "platform/object/Ref.h"

namespace engine {

/// One replacement: the clip named by `original` (the same asset) or, when that is empty, by `originalName`
/// (any clip of that name) plays `replacement` instead.
struct AnimationClipOverride {
    Ref<AnimationClip> original;
    std::string originalName;
    Ref<AnimationClip> replacement;
    static void Reflect(TypeBuilder<AnimationClipOverride>& type) {
        type.Field("original", &AnimationClipOverride::original)
            .Field("originalName", &AnimationClipOverride::originalName)
            .Field("replacement", &AnimationClipOverride::replacement);
    }
};

/// A set of clip replacements an animator applies over its controller's clips, so one controller serves
/// enemies that move alike but look different.
class AnimatorOverrideController : public DataAsset {
  public:
    std::vector<AnimationClipOverride> clips;

    /// The clip to play for `clip`: the replacement of the first pair naming it as the same asset, else of
    /// the first naming it by name, else `clip` itself. Pairs without a replacement are skipped.
    Ref<AnimationClip> Apply(const Ref<AnimationClip>& clip) const;

    static void Reflect(TypeBuilder<AnimatorOverrideController>& type) {
        type.Field("clips", &AnimatorOverrideController::clips);
    }
};

}  // namespace engine
