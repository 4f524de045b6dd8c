/*
 * Keeps animators in a list and advances them once per animate step. Each animator stores its own
 * slot, so Add can refuse a duplicate and Remove needs no search; Remove blanks the slot, and the
 * end of the step closes the gaps.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace engine {

AnimationSystem& AnimationSystem::Of(World& world) {
    if (auto* system = world.GetSystem<AnimationSystem>()) return *system;
    return world.AddSystem<AnimationSystem>();
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.systemSlot_ != SIZE_MAX) return;
    animator.systemSlot_ = animators_.size();
    animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.systemSlot_ == SIZE_MAX) return;
    animators_[animator.systemSlot_] = nullptr;
    animator.systemSlot_ = SIZE_MAX;
    ++removed_;
}

void AnimationSystem::OnAnimate(World&, const Time& time) {
    const size_t count = animators_.size();
    // Animate may run code that appends and so reallocates the list, which is why the loop indexes
    // instead of holding iterators.
    for (size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators_[i]) animator->Animate(time.deltaTime);
    }
    Compact();
}

void AnimationSystem::Compact() {
    if (removed_ == 0) return;
    std::erase(animators_, nullptr);
    // Erasing shifts later entries down, so slots are renumbered: in A, null, C the animator C
    // moves from 2 to 1.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemSlot_ = i;
    removed_ = 0;
}

}  // namespace engine
