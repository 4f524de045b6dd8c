#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace engine {

// The frame, in order. Every flush point of the engine is here and nowhere else.
//  1. input is polled from the device or the input script;
//  2. fixed physics steps for the accumulated scaled time: each runs the components' physics-step callbacks,
//     steps the physics systems, then dispatches their buffered trigger events;
//  3. first-frame steps of components that have not started, in execution order;
//  4. every-frame steps, in execution order (creation order within one order);
//  5. routines resume; value animations and delayed calls advance (scaled and real time);
//  6. animators advance and fire their clip events;
//  7. UI layout, then rendering where a window exists;
//  8. end of frame: systems' end-of-frame work, the deferred-destruction flush, a requested scene load, and the
//     preference store written if it changed.
void World::Frame(float unscaledDeltaSeconds) {
    AdvanceTime(unscaledDeltaSeconds);
    PollInput();
    RunFixedSteps();
    RunStarts();
    RunUpdates();
    routines_.ResumeDue(time_);
    ForEachSystem([&](EngineSystem& system) { system.OnMotion(*this, time_); });
    ForEachSystem([&](EngineSystem& system) { system.OnAnimate(*this, time_); });
    ForEachSystem([&](EngineSystem& system) { system.OnLayout(*this); });
    ForEachSystem([&](EngineSystem& system) { system.OnRender(*this); });
    EndOfFrame();
}

void World::AdvanceTime(float unscaledDeltaSeconds) {
    const float delta = std::clamp(unscaledDeltaSeconds, 0.0f, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = delta;
    time_.deltaTime = delta * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += delta;
    time_.realtimeSinceStartup += delta;
}

void World::PollInput() {
    frameEvents_.clear();
    if (inputSource_) inputSource_->Poll(time_.frameCount, pointLocator_, frameEvents_);
    if (inputRecorder_ != nullptr) inputRecorder_->Record(time_.frameCount, frameEvents_);
    input_.BeginFrame(frameEvents_, time_.unscaledDeltaTime);
    if (input_.QuitRequested()) application_.Quit();
}

void World::RunFixedSteps() {
    constexpr double kEpsilon = 1e-7;
    time_.inFixedStep = true;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + kEpsilon) {
        time_.fixedTime += time_.fixedDeltaTime;
        fixedStepList_.SortIfNeeded();
        fixedStepList_.ForEach([](Component& component) {
            if (component.readyForSteps_) component.FixedUpdate();
        });
        ForEachSystem([&](EngineSystem& system) { system.OnPhysicsStep(*this, time_.fixedDeltaTime); });
        ForEachSystem([&](EngineSystem& system) { system.OnAfterPhysicsStep(*this); });
    }
    time_.inFixedStep = false;
}

void World::RunStarts() {
    if (startQueue_.empty()) return;
    startPass_.swap(startQueue_);
    std::stable_sort(startPass_.begin(), startPass_.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* x = a.Get();
        const Component* y = b.Get();
        if (x == nullptr || y == nullptr) return x != nullptr;
        return x->executionOrder_ < y->executionOrder_;
    });
    for (const Ref<Component>& ref : startPass_) {
        Component* component = ref.Get();
        if (component == nullptr) continue;
        component->queuedForStart_ = false;
        // A component disabled before its first frame is queued again by its next enable step.
        if (component->started_ || !component->enableStepRan_) continue;
        component->started_ = true;
        component->readyForSteps_ = true;
        component->Start();
    }
    startPass_.clear();
}

void World::RunUpdates() {
    updateList_.SortIfNeeded();
    updateList_.ForEach([](Component& component) {
        if (component.readyForSteps_) component.Update();
    });
}

void World::EndOfFrame() {
    ForEachSystem([&](EngineSystem& system) { system.OnEndOfFrame(*this); });
    FlushDestruction();
    ProcessSceneLoads();
    CompactObjects();
    preferences_->SaveWhenDue(time_.realtimeSinceStartup);
}

}  // namespace engine
