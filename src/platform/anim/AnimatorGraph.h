#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ReportedProblems.h"

namespace engine {

/// A controller as animators run it: names resolved to indices once, and every bad entry logged once and left
/// out, so a frame never searches by name and never meets a dangling one.
class AnimatorGraph {
  public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        /// Every parameter value is kept as a double: exact for ints, 0/1 for bools and triggers.
        double defaultValue;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
        bool Holds(double value) const;
    };
    struct Transition {
        int target = -1;
        bool fromAnyState = false;
        bool canTransitionToSelf = false;
        float exitTime = -1;
        std::vector<Condition> conditions;
        /// The trigger parameters the conditions test; taking the transition resets them.
        std::vector<int> triggers;
        /// The exit time has passed and every condition holds.
        bool Holds(std::span<const double> values, double normalizedTime) const;
    };
    struct State {
        std::string name;
        Ref<AnimationClip> clip;
        float speed = 1;
        std::vector<Transition> transitions;
    };

    explicit AnimatorGraph(const AnimatorController& controller);

    const std::string& Label() const { return label_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& AnyStateTransitions() const { return anyState_; }
    /// -1 when the controller has no usable state.
    int DefaultState() const { return defaultState_; }
    /// -1 when missing.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    /// Misuse already logged (unknown names asked for by animators), so each is logged once per controller.
    ReportedProblems& Reported() { return reported_; }

  private:
    void ReadParameters(const std::vector<AnimatorParameter>& parameters);
    void ReadStates(const std::vector<AnimatorState>& states, const std::string& defaultState);
    void ReadTransitions(const std::vector<AnimatorTransition>& transitions);
    bool ReadTransition(const AnimatorTransition& authored, size_t index, Transition& out, int& source) const;
    bool ReadCondition(const AnimatorCondition& authored, size_t index, size_t conditionIndex,
                       Condition& out) const;

    std::string label_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    int defaultState_ = -1;
    ReportedProblems reported_;
};

}  // namespace engine
