#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/anim/ClipBinding.h"
#include "platform/data/TypeBuilder.h"
#include "platform/object/CallbackList.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {

class AnimatorGraph;

/// Plays its controller's states on its object's child transforms and calls the clips' events, at the animate
/// step of the frame (after the every-frame steps and routines, so a trigger set in Update is seen the same
/// frame). Enabling it starts over: parameters at their defaults, in the default state.
class Animator : public Component {
  public:
    /// Multiplies every state's speed; 0 (or less) holds the pose.
    float speed = 1;
    /// Raised each time a transition or Play enters a state; the entered state is the current one.
    CallbackList onStateEntered;

    const Ref<AnimatorController>& Controller() const { return controller_; }
    /// Starts over with `controller`: parameters at their defaults, in its default state.
    void SetController(Ref<AnimatorController> controller);
    const Ref<AnimatorOverrideController>& Overrides() const { return overrides_; }
    /// Plays the set's replacements from the next animate step on; the state and its time go on.
    void SetOverrides(Ref<AnimatorOverrideController> overrides);

    // Parameters by name. An unknown name, or one of another type, logs a warning once per controller and is
    // ignored (getters answer 0 / false).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Enters `stateName` at its start, without a transition; false, with a warning once, when there is no
    /// such state.
    bool Play(std::string_view stateName);
    bool IsInState(std::string_view stateName) const;
    /// Empty without a controller that has states.
    std::string_view CurrentStateName() const;
    /// Passes of the current state's clip since it was entered: 0.5 halfway through the first, 1.5 halfway
    /// through the second. A clip that does not loop holds its last pose past 1.
    double NormalizedTime() const;
    /// What the current state plays, overrides applied; null for none.
    const AnimationClip* CurrentClip() const;

    static void Reflect(TypeBuilder<Animator>& type) {
        type.Field("controller", &Animator::controller_)
            .Field("overrides", &Animator::overrides_)
            .Field("speed", &Animator::speed);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;

    /// Advances the current state, calls the events passed, takes at most one transition and poses the
    /// object.
    void Animate(float deltaTime);
    void Rewind();
    void ResolveClips();
    void Bind();
    void TakeTransition(const AnimatorGraph& graph);
    void Enter(int state);
    /// Null once the controller is gone.
    AnimatorGraph* LiveGraph() const;
    /// The parameter's slot, or -1 after the warning for an unknown name or a different type.
    int FindParameter(std::string_view name, AnimatorParameterType type, std::string_view call) const;
    /// Warns once per animator: everything asked of an animator without a controller is ignored.
    void ReportNoController(std::string_view call, std::string_view name) const;
    void Set(std::string_view name, AnimatorParameterType type, std::string_view call, double value);
    double Get(std::string_view name, AnimatorParameterType type, std::string_view call) const;

    Ref<AnimatorController> controller_;
    Ref<AnimatorOverrideController> overrides_;
    AnimatorGraph* graph_ = nullptr;
    std::vector<double> values_;
    /// Per state, what it plays after the overrides; bound to this object lazily, at the next animate step.
    std::vector<Ref<AnimationClip>> clips_;
    std::vector<ClipBinding> bindings_;
    bool bound_ = false;
    /// Components a binding saw: one added or removed later may receive events, so the clips are bound again.
    size_t boundComponents_ = 0;
    int state_ = -1;
    /// Clip seconds since the state was entered.
    double elapsed_ = 0;
    /// Entered and not yet advanced: an event at time 0 still fires.
    bool fresh_ = true;
    /// Counts state entries, so the animator can tell that an event call switched state.
    uint64_t entries_ = 0;
    size_t systemSlot_ = SIZE_MAX;
    mutable bool reportedNoController_ = false;
};

}  // namespace engine
