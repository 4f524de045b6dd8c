#pragma once

#include <cstddef>
#include <vector>

#include "platform/object/EngineSystem.h"

namespace engine {

class Animator;

/// Advances the world's enabled animators at the animate step of the frame, in the order they were enabled.
class AnimationSystem final : public EngineSystem {
  public:
    /// The world's animation system, added the first time anyone asks.
    static AnimationSystem& Of(World& world);

    /// An animator enabled during the step first advances in the next one.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t AnimatorCount() const { return animators_.size() - removed_; }

    void OnAnimate(World& world, const Time& time) override;

  private:
    void Compact();

    // Removal leaves a null slot, swept after the step, so the list may change while it is walked. The list
    // keeps its capacity: a frame of running animators allocates nothing here.
    std::vector<Animator*> animators_;
    size_t removed_ = 0;
};

}  // namespace engine
