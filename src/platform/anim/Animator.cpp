/*
 * Runs a state machine over animation clips: a step moves the current state's time on, fires the
 * clip events passed, may take a transition, then samples the pose. Rewind sets up the graph,
 * parameter values and state, ResolveClips picks a clip per state, and Bind ties those clips to
 * the scene object when a step needs it. States and parameters are indices into the graph, and
 * values_, clips_ and bindings_ run parallel to its lists. Event and state callbacks can call back
 * into this class mid-step, so entries_ and bound_ tell Animate what changed under it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

namespace engine {

void Animator::SetController(Ref<AnimatorController> controller) {
    controller_ = controller;
    Rewind();
}

void Animator::SetOverrides(Ref<AnimatorOverrideController> overrides) {
    overrides_ = overrides;
    ResolveClips();
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimatorParameterType::Float, "SetFloat", value);
}
float Animator::GetFloat(std::string_view name) const {
    return static_cast<float>(Get(name, AnimatorParameterType::Float, "GetFloat"));
}
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, AnimatorParameterType::Int, "SetInteger", value);
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(Get(name, AnimatorParameterType::Int, "GetInteger"));
}
void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimatorParameterType::Bool, "SetBool", value);
}
bool Animator::GetBool(std::string_view name) const {
    return Get(name, AnimatorParameterType::Bool, "GetBool") != 0;
}
void Animator::SetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, "SetTrigger", 1);
}
void Animator::ResetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, "ResetTrigger", 0);
}

bool Animator::Play(std::string_view stateName) {
    AnimatorGraph* graph = LiveGraph();
    if (graph == nullptr) {
        ReportNoController("Play", stateName);
        return false;
    }
    const int state = graph->FindState(stateName);
    if (state < 0) {
        if (graph->Reported().IsNew(fmt::format("state:{}", stateName))) {
            Log::Warning("Animator of {}: Play: controller {} has no state '{}'",
                         GetSceneObject().DisplayText(), graph->Label(), stateName);
        }
        return false;
    }
    // Parameters and triggers stay as they are. When a clip event calls this, the raised entries_
    // makes Animate skip that step's transition and pose the new state at its start.
    Enter(state);
    return true;
}

bool Animator::IsInState(std::string_view stateName) const {
    return state_ >= 0 && CurrentStateName() == stateName;
}

std::string_view Animator::CurrentStateName() const {
    const AnimatorGraph* graph = LiveGraph();
    return graph != nullptr && state_ >= 0 ? std::string_view(graph->States()[state_].name)
                                           : std::string_view();
}

double Animator::NormalizedTime() const {
    // Speed is already part of elapsed_, so this is a plain count of passes: 3 s into a 2 s clip
    // gives 1.5.
    return state_ >= 0 ? elapsed_ / AnimationClip::PassLength(clips_[state_].Get()) : 0;
}

const AnimationClip* Animator::CurrentClip() const {
    return state_ >= 0 ? clips_[state_].Get() : nullptr;
}

void Animator::OnEnable() {
    Rewind();
    AnimationSystem::Of(GetWorld()).Add(*this);
}

void Animator::OnDisable() {
    // GetSystem instead of Of, so that disabling does not add a system merely to leave it.
    if (auto* system = GetWorld().GetSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::Animate(float deltaTime) {
    AnimatorGraph* graph = LiveGraph();
    if (graph == nullptr || state_ < 0) return;
    if (!bound_ || boundComponents_ != GetSceneObject().Components().size()) Bind();
    const uint64_t entered = entries_;
    const double from = elapsed_;
    // A negative product is clamped to 0, so it cannot run the clip backwards. With deltaTime
    // 0.02, speed 2 and state speed 0.5 the clip advances 0.02 s.
    elapsed_ += deltaTime * std::max(0.0f, speed * graph->States()[state_].speed);
    // The callback tells Fire whether going on still makes sense: an event may have entered a
    // state, changed the clips or disabled the animator.
    bindings_[state_].Fire(from, elapsed_, fresh_,
                           [&] { return entries_ == entered && bound_ && IsActiveAndEnabled(); });
    // A state entered by an event has not been advanced yet, so fresh_ must stay true for its
    // events at time 0. The local graph may also belong to a controller that the event replaced.
    if (entries_ == entered) {
        fresh_ = false;
        TakeTransition(*graph);
    }
    // state_ may differ from the state advanced above; after a transition this shows the new one
    // at time 0. Clips unbound by a new controller or new overrides wait for Bind in the next
    // step.
    if (bound_) bindings_[state_].Sample(elapsed_);
}

void Animator::Rewind() {
    AnimatorController* controller = controller_.Get();
    graph_ = controller != nullptr ? &controller->Graph() : nullptr;
    values_.clear();
    state_ = -1;
    if (graph_ != nullptr) {
        for (const auto& parameter : graph_->Parameters()) values_.push_back(parameter.defaultValue);
        state_ = graph_->DefaultState();
    }
    elapsed_ = 0;
    fresh_ = true;
    // Counts as an entry although no callback is raised, so a SetController from a clip event
    // keeps Animate from taking a transition of the old graph.
    ++entries_;
    ResolveClips();
}

void Animator::ResolveClips() {
    clips_.clear();
    // bindings_ is left alone, because a clip event may lead here while one of its elements is
    // still inside Fire. Bind replaces the list in a later step.
    bound_ = false;
    const AnimatorGraph* graph = LiveGraph();
    if (graph == nullptr) {
        state_ = -1;  // the controller is gone, and its states with it
        return;
    }
    const AnimatorOverrideController* overrides = overrides_.Get();
    for (const auto& state : graph->States())
        clips_.push_back(overrides != nullptr ? overrides->Apply(state.clip) : state.clip);
}

void Animator::Bind() {
    bindings_.clear();
    bindings_.reserve(clips_.size());
    for (const auto& clip : clips_) bindings_.emplace_back(clip, GetSceneObject());
    boundComponents_ = GetSceneObject().Components().size();
    bound_ = true;
}

// Any-state transitions are tried first, then the current state's, each in authored order; the first that
// holds is taken.
void Animator::TakeTransition(const AnimatorGraph& graph) {
    const double normalized = NormalizedTime();
    for (const auto* transitions : {&graph.AnyStateTransitions(), &graph.States()[state_].transitions}) {
        for (const auto& transition : *transitions) {
            // Otherwise an any-state transition whose condition stays true would re-enter its
            // target step after step and pin it to its start. A transition authored from a state
            // to itself is not held back here.
            if (transition.fromAnyState && transition.target == state_ && !transition.canTransitionToSelf)
                continue;
            if (!transition.Holds(values_, normalized)) continue;
            // Cleared before Enter, so a trigger that an onStateEntered listener sets again
            // survives.
            for (int trigger : transition.triggers) values_[trigger] = 0;
            Enter(transition.target);
            return;
        }
    }
}

void Animator::Enter(int state) {
    state_ = state;
    elapsed_ = 0;
    fresh_ = true;
    ++entries_;
    // Raised last, so a listener sees the new state complete and may itself call Play.
    onStateEntered.Invoke();
}

AnimatorGraph* Animator::LiveGraph() const {
    // graph_ is a plain pointer to an object the controller owns, so the Ref is tested before it
    // is handed out.
    return controller_ ? graph_ : nullptr;
}

int Animator::FindParameter(std::string_view name, AnimatorParameterType type, std::string_view call) const {
    AnimatorGraph* graph = LiveGraph();
    if (graph == nullptr) {
        ReportNoController(call, name);
        return -1;
    }
    const int index = graph->FindParameter(name);
    if (index < 0) {
        // The record lives in the graph, so animators sharing a controller share one warning per
        // unknown name, whichever call asked. A wrong type is recorded per call and name instead.
        if (graph->Reported().IsNew(fmt::format("parameter:{}", name))) {
            Log::Warning("Animator of {}: {}: controller {} has no parameter '{}'; ignored",
                         GetSceneObject().DisplayText(), call, graph->Label(), name);
        }
        return -1;
    }
    const AnimatorParameterType actual = graph->Parameters()[index].type;
    if (actual != type) {
        if (graph->Reported().IsNew(fmt::format("{}:{}", call, name))) {
            Log::Warning("Animator of {}: {}: parameter '{}' of controller {} is a {}; ignored",
                         GetSceneObject().DisplayText(), call, name, graph->Label(), EnumName(actual));
        }
        return -1;
    }
    return index;
}

void Animator::ReportNoController(std::string_view call, std::string_view name) const {
    if (reportedNoController_) return;
    // Setting a controller later does not clear the flag. It is mutable because the const getters
    // get here too.
    reportedNoController_ = true;
    Log::Warning("Animator of {}: {}('{}') is ignored: the animator has no controller",
                 GetSceneObject().DisplayText(), call, name);
}

void Animator::Set(std::string_view name, AnimatorParameterType type, std::string_view call, double value) {
    // Values of all parameter types are stored as double, which holds an int or a float exactly; a
    // bool or trigger is set as 0 or 1.
    if (const int index = FindParameter(name, type, call); index >= 0) values_[index] = value;
}

double Animator::Get(std::string_view name, AnimatorParameterType type, std::string_view call) const {
    const int index = FindParameter(name, type, call);
    return index >= 0 ? values_[index] : 0;
}

}  // namespace engine
