#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationValue.h"
#include "platform/data/EnumReflection.h"
#include "platform/data/TypeBuilder.h"
#include "platform/object/DataAsset.h"
#include "platform/object/Ref.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// How a condition tests its parameter: floats take Greater and Less, ints those and Equals and NotEqual,
/// bools If and IfNot, triggers If.
enum class AnimatorConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

}  // namespace engine

template <>
struct engine::EnumReflection<engine::AnimatorParameterType> {
    static constexpr std::array members{
        EnumMember<AnimatorParameterType>{AnimatorParameterType::Float, "Float"},
        EnumMember<AnimatorParameterType>{AnimatorParameterType::Int, "Int"},
        EnumMember<AnimatorParameterType>{AnimatorParameterType::Bool, "Bool"},
        EnumMember<AnimatorParameterType>{AnimatorParameterType::Trigger, "Trigger"}};
};

template <>
struct engine::EnumReflection<engine::AnimatorConditionMode> {
    static constexpr std::array members{
        EnumMember<AnimatorConditionMode>{AnimatorConditionMode::Greater, "Greater"},
        EnumMember<AnimatorConditionMode>{AnimatorConditionMode::Less, "Less"},
        EnumMember<AnimatorConditionMode>{AnimatorConditionMode::Equals, "Equals"},
        EnumMember<AnimatorConditionMode>{AnimatorConditionMode::NotEqual, "NotEqual"},
        EnumMember<AnimatorConditionMode>{AnimatorConditionMode::If, "If"},
        EnumMember<AnimatorConditionMode>{AnimatorConditionMode::IfNot, "IfNot"}};
};

namespace engine {

class AnimatorGraph;

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Nothing for 0 / false; triggers always start unset.
    AnimationValue defaultValue;
    static void Reflect(TypeBuilder<AnimatorParameter>& type) {
        type.Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Field("default", &AnimatorParameter::defaultValue);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static void Reflect(TypeBuilder<AnimatorCondition>& type) {
        type.Field("parameter", &AnimatorCondition::parameter)
            .Field("mode", &AnimatorCondition::mode)
            .Field("threshold", &AnimatorCondition::threshold);
    }
};

struct AnimatorState {
    std::string name;
    /// None holds the pose and lasts 1 s, so exit times still pass.
    Ref<AnimationClip> clip;
    float speed = 1;
    static void Reflect(TypeBuilder<AnimatorState>& type) {
        type.Field("name", &AnimatorState::name)
            .Field("clip", &AnimatorState::clip)
            .Field("speed", &AnimatorState::speed);
    }
};

/// A switch from one state (or from any state) to another, taken on the first frame its conditions all hold
/// and its exit time has passed. The switch is instant; the triggers it tests are consumed.
struct AnimatorTransition {
    std::string from;
    /// From whichever state is playing; `from` stays empty.
    bool anyState = false;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// The source state's normalised time from which the transition may be taken; negative for none.
    float exitTime = -1;
    /// Whether an any-state transition may restart the state it leads to.
    bool canTransitionToSelf = false;
    static void Reflect(TypeBuilder<AnimatorTransition>& type) {
        type.Field("from", &AnimatorTransition::from)
            .Field("anyState", &AnimatorTransition::anyState)
            .Field("to", &AnimatorTransition::to)
            .Field("conditions", &AnimatorTransition::conditions)
            .Field("exitTime", &AnimatorTransition::exitTime)
            .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    }
};

/// Parameters, states and transitions shared by every animator that uses it.
class AnimatorController : public DataAsset {
  public:
    AnimatorController();
    ~AnimatorController() override;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    /// Empty for the first state.
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    /// The checked form animators run, built at first use (its problems logged then); later changes to the
    /// fields above are not seen.
    AnimatorGraph& Graph();

    static void Reflect(TypeBuilder<AnimatorController>& type) {
        type.Field("parameters", &AnimatorController::parameters)
            .Field("states", &AnimatorController::states)
            .Field("defaultState", &AnimatorController::defaultState)
            .Field("transitions", &AnimatorController::transitions);
    }

  private:
    std::unique_ptr<AnimatorGraph> graph_;
};

}  // namespace engine
