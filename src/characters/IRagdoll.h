#pragma once

/// A model that can hand itself from its animator to physics and back. The animation component switches it
/// without knowing how the bodies are kept, so the combat components that implement it build on this library,
/// not it on them.
class IRagdoll {
  public:
    virtual ~IRagdoll() = default;
    virtual void ToggleRagdoll(bool active) = 0;
};
