#pragma once

#include <cstdint>
#include <string>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
struct Time;

/// Behaviour attached to a scene object. The world calls the protected steps at fixed moments of the lifecycle and
/// the frame; subclasses override the ones they need and call the base first when extending a game base class.
class Component : public Object {
public:
    const std::string& Name() const override;

    SceneObject& GetSceneObject() const { return *sceneObject_; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled_; }
    /// Runs the enable or disable step at once when the object is active and the component has been created.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy, with its enable step run.
    bool IsActiveAndEnabled() const { return enableStepRan_; }

    /// Per-type execution order: lower numbers run their steps first; equal ones run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    /// Starts a routine owned by this component; its first step runs before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // Trigger notifications from the physics step, dispatched after it. The collider type comes with physics.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    friend class World;
    friend class SceneObject;
    friend class StepList;
    friend class RoutineScheduler;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}

    /// Inline through a pointer of its own: every-frame steps read the clock, and most of them little else.
    const Time& GetTime() const { return *time_; }

private:
    // What the frame's step passes read for every component sits next to the virtual table pointer and the object's
    // own fields: the flags, then the clock most steps read. The lifecycle's bookkeeping follows, kept small so
    // that a game type's own fields start soon after.
    bool enabled_ = true;
    bool awakeRan_ = false;
    bool enableStepRan_ = false;
    bool started_ = false;
    /// Started and with its enable step run, set wherever those two change: the every-frame and physics-step
    /// passes test this one flag.
    bool readyForSteps_ = false;
    bool queuedForStart_ = false;
    bool destroyStepRan_ = false;
    /// Whether its type overrides the every-frame and the physics-step callbacks; the others are left out of
    /// those steps.
    bool takesUpdates_ = true;
    bool takesFixedSteps_ = true;
    int executionOrder_ = 0;
    const Time* time_ = nullptr;
    SceneObject* sceneObject_ = nullptr;
    uint64_t creationSerial_ = 0;
    /// Where this component sits in the world's step lists, for removal without a search.
    uint32_t updateSlot_ = UINT32_MAX;
    uint32_t fixedStepSlot_ = UINT32_MAX;
    /// Routines it owns that have not stopped: a component with none (most of them) is passed over when the
    /// routines of a disabled or destroyed component are stopped, without a search through every routine.
    mutable uint32_t liveRoutines_ = 0;
};

}  // namespace engine
