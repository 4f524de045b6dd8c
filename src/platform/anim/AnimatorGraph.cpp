/*
 * Turns an authored controller into the form animators run, with state and parameter names
 * resolved to indices so that testing a transition needs no text lookup. The constructor reads
 * parameters, then states, then transitions, because a transition refers to the other two. Faulty
 * entries are logged with their authored position and either left out or given a fallback, so the
 * indices that remain are valid. Animators pass their own values and time to Transition::Holds,
 * which combines the exit time with the conditions.
 */
#include "platform/anim/AnimatorGraph.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {
namespace {

// The MethodArgument alternative a parameter's default must fit.
size_t DefaultKind(AnimatorParameterType type) {
    // The numbers are variant indices as ConvertArgument takes them; Bool and Trigger share the
    // bool alternative.
    switch (type) {
        case AnimatorParameterType::Float:
            return 1;
        case AnimatorParameterType::Int:
            return 2;
        default:
            return 3;
    }
}

double AsDouble(const MethodArgument& value) {
    // Expects a float, an int or a bool, as std::get throws on another kind. ReadParameters
    // converts the default first to ensure this.
    if (const float* number = std::get_if<float>(&value)) return *number;
    if (const int* whole = std::get_if<int>(&value)) return *whole;
    return std::get<bool>(value) ? 1 : 0;
}

bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using Mode = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Float:
            return mode == Mode::Greater || mode == Mode::Less;
        case AnimatorParameterType::Int:
            return mode != Mode::If && mode != Mode::IfNot;
        case AnimatorParameterType::Bool:
            return mode == Mode::If || mode == Mode::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == Mode::If;
    }
    return false;
}

template <class Entry>
int IndexByName(const std::vector<Entry>& entries, std::string_view name) {
    // Names are compared exactly and the first match wins. The -1 for no match must be tested
    // before it is used as an index.
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

}  // namespace

bool AnimatorGraph::Condition::Holds(double value) const {
    // Values arrive as doubles whatever the parameter's type, so If and IfNot test against 0: a
    // set trigger is 1 and a consumed one 0.
    switch (mode) {
        case AnimatorConditionMode::Greater:
            return value > threshold;
        case AnimatorConditionMode::Less:
            return value < threshold;
        case AnimatorConditionMode::Equals:
            return value == threshold;
        case AnimatorConditionMode::NotEqual:
            return value != threshold;
        case AnimatorConditionMode::If:
            return value != 0;
        case AnimatorConditionMode::IfNot:
            return value == 0;
    }
    return false;
}

bool AnimatorGraph::Transition::Holds(std::span<const double> values, double normalizedTime) const {
    // The exit time is a lower bound, not a moment to hit: with 0.9, a step that lands on 1.2
    // passes. Without conditions all_of is true, so the exit time alone decides.
    if (exitTime >= 0 && normalizedTime < exitTime) return false;
    return std::all_of(conditions.begin(), conditions.end(), [&](const Condition& condition) {
        return condition.Holds(values[condition.parameter]);
    });
}

AnimatorGraph::AnimatorGraph(const AnimatorController& controller) : label_(AssetLabel(controller)) {
    ReadParameters(controller.parameters);
    ReadStates(controller.states, controller.defaultState);
    ReadTransitions(controller.transitions);
}

int AnimatorGraph::FindState(std::string_view name) const {
    return IndexByName(states_, name);
}

int AnimatorGraph::FindParameter(std::string_view name) const {
    return IndexByName(parameters_, name);
}

void AnimatorGraph::ReadParameters(const std::vector<AnimatorParameter>& parameters) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameter& authored = parameters[i];
        // The search covers the entries accepted so far, so the first of two equal names is kept.
        // An entry left out takes no slot: authored "a", "", "b" puts "b" in slot 1, while the log
        // gives the authored position i.
        if (authored.name.empty() || FindParameter(authored.name) >= 0) {
            Log::Error("AnimatorController {}: parameters/{}: the name '{}' is empty or taken; left out",
                       label_, i, authored.name);
            continue;
        }
        MethodArgument value;
        if (!ConvertArgument(authored.defaultValue.value, DefaultKind(authored.type), value)) {
            Log::Error(
                "AnimatorController {}: parameters/{}: the default of {} parameter '{}' is not {}; 0 is used",
                label_, i, EnumName(authored.type), authored.name,
                ArgumentKindName(DefaultKind(authored.type)));
            // An empty value converts to the zero of the wanted kind, so AsDouble gets something
            // it can read. An Int parameter with default 2.5 ends up at 0 this way.
            ConvertArgument({}, DefaultKind(authored.type), value);
        }
        parameters_.push_back({authored.name, authored.type, AsDouble(value)});
    }
}

void AnimatorGraph::ReadStates(const std::vector<AnimatorState>& states, const std::string& defaultState) {
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& authored = states[i];
        // Transitions that name a duplicated state resolve to the first one of that name, since
        // the later one is not stored.
        if (authored.name.empty() || FindState(authored.name) >= 0) {
            Log::Error("AnimatorController {}: states/{}: the name '{}' is empty or taken; left out", label_,
                       i, authored.name);
            continue;
        }
        if (!authored.clip) {
            Log::Warning("AnimatorController {}: state '{}' has no clip; it holds the pose for 1 s", label_,
                         authored.name);
        }
        // The transition list starts empty; ReadTransitions fills it once the states are complete
        // and their indices fixed.
        states_.push_back({authored.name, authored.clip, authored.speed, {}});
    }
    if (states_.empty()) {
        Log::Error("AnimatorController {}: has no states; its animators stand still", label_);
        return;
    }
    // Looked up among the accepted states, so the index fits states_ and not the authored list.
    // The fallback to 0 is valid because an empty states_ has returned above.
    defaultState_ = defaultState.empty() ? 0 : FindState(defaultState);
    if (defaultState_ < 0) {
        Log::Error("AnimatorController {}: the default state '{}' is not one of its states; '{}' is used",
                   label_, defaultState, states_.front().name);
        defaultState_ = 0;
    }
}

void AnimatorGraph::ReadTransitions(const std::vector<AnimatorTransition>& transitions) {
    for (size_t i = 0; i < transitions.size(); ++i) {
        Transition transition;
        int source = -1;
        if (!ReadTransition(transitions[i], i, transition, source)) continue;
        // source is -1 for an any-state transition, but the conditional then picks anyState_ and
        // does not index with it. Appending keeps the authored order, which decides between
        // transitions that hold in the same step.
        auto& list = transition.fromAnyState ? anyState_ : states_[source].transitions;
        list.push_back(std::move(transition));
    }
}

bool AnimatorGraph::ReadTransition(const AnimatorTransition& authored, size_t index, Transition& out,
                                   int& source) const {
    auto fail = [&](std::string_view problem) {
        Log::Error("AnimatorController {}: transitions/{}: {}; left out", label_, index, problem);
        return false;
    };
    // Equal sides mean that both were given or neither: anyState with from "Run" compares true
    // with true, no anyState and an empty from compares false with false.
    if (authored.anyState == !authored.from.empty()) {
        return fail("give either \"from\" (a state) or \"anyState\": true");
    }
    source = authored.anyState ? -1 : FindState(authored.from);
    if (!authored.anyState && source < 0)
        return fail(fmt::format("comes from unknown state '{}'", authored.from));
    out.target = FindState(authored.to);
    if (out.target < 0) return fail(fmt::format("goes to unknown state '{}'", authored.to));
    // An exit time of exactly 0 counts as given, and it holds from the first step in the source
    // state.
    if (authored.conditions.empty() && authored.exitTime < 0) {
        return fail("has neither a condition nor an exit time, so it would be taken every frame");
    }
    out.fromAnyState = authored.anyState;
    out.canTransitionToSelf = authored.canTransitionToSelf;
    out.exitTime = authored.exitTime;
    for (size_t c = 0; c < authored.conditions.size(); ++c) {
        Condition condition{};
        // One bad condition rejects the whole transition, since keeping the rest would let it be
        // taken more readily than authored. ReadCondition has already logged the reason, so fail
        // is not called, and ReadTransitions discards the half-filled result.
        if (!ReadCondition(authored.conditions[c], index, c, condition)) return false;
        out.conditions.push_back(condition);
        // The slot is known to be valid after ReadCondition. The slots gathered here are those
        // that Animator::TakeTransition resets when it takes this transition.
        if (parameters_[condition.parameter].type == AnimatorParameterType::Trigger) {
            out.triggers.push_back(condition.parameter);
        }
    }
    return true;
}

bool AnimatorGraph::ReadCondition(const AnimatorCondition& authored, size_t index, size_t conditionIndex,
                                  Condition& out) const {
    // The slot may be -1 at this point, so it is tested before it indexes parameters_.
    out = {FindParameter(authored.parameter), authored.mode, authored.threshold};
    if (out.parameter < 0) {
        Log::Error(
            "AnimatorController {}: transitions/{}/conditions/{}: unknown parameter '{}'; the transition is "
            "left "
            "out",
            label_, index, conditionIndex, authored.parameter);
        return false;
    }
    const AnimatorParameterType type = parameters_[out.parameter].type;
    // Checked while building, so that Condition::Holds can compare plain numbers without knowing
    // the type. Greater on a Bool parameter, for one, is turned away here.
    if (!ModeFits(type, authored.mode)) {
        Log::Error(
            "AnimatorController {}: transitions/{}/conditions/{}: {} does not test {} parameter '{}'; the "
            "transition is left out",
            label_, index, conditionIndex, EnumName(authored.mode), EnumName(type), authored.parameter);
        return false;
    }
    return true;
}

}  // namespace engine
