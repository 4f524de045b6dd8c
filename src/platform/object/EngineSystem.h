#pragma once

namespace engine {

class World;
struct Time;

/// A service that the frame function drives at its documented points (physics, value animations, animators, UI
/// layout, rendering). Systems register with the world; the world never knows which systems exist.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    /// Step 2, once per fixed step, after the components' physics-step callbacks.
    virtual void OnPhysicsStep(World&, float /*fixedDeltaTime*/) {}
    /// Step 2, right after OnPhysicsStep of every system: dispatch what the step recorded.
    virtual void OnAfterPhysicsStep(World&) {}
    /// Step 5, after the routines: value animations and delayed calls.
    virtual void OnMotion(World&, const Time&) {}
    /// Step 6: animators advance and fire their clip events.
    virtual void OnAnimate(World&, const Time&) {}
    /// Step 7: layout, then drawing where a window exists.
    virtual void OnLayout(World&) {}
    virtual void OnRender(World&) {}
    /// Step 8, before the destruction flush.
    virtual void OnEndOfFrame(World&) {}
    /// The world is about to destroy every object (shut-down).
    virtual void OnShutdown(World&) {}
};

}  // namespace engine
