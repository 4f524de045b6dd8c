#pragma once

#include <vector>

#include "characters/IRagdoll.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/Rigidbody.h"

/// Switches every rigid body of a model between animated (kinematic, colliders off) and physical (simulated,
/// colliders on). The model starts animated. While physical, the bodies hang directly under this object: a
/// body below another simulated body would be dragged by its parent's transform and then placed back by the
/// physics, so each part moves by the simulation alone. Switching back restores the hierarchy and the parts'
/// local poses.
class RagdollController : public engine::Component, public IRagdoll {
  public:
    void ToggleRagdoll(bool active) override;
    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }

    static void Reflect(engine::TypeBuilder<RagdollController>& type) {
        type.Method("ToggleRagdoll", &RagdollController::ToggleRagdoll);
    }

  protected:
    /// Gathers the bodies on this object and its active descendants.
    void Awake() override;

    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

  private:
    /// Where a body's object hung while animated.
    struct Placement {
        engine::Ref<engine::Transform> parent;
        glm::vec3 localPosition;
        glm::quat localRotation;
    };
    void Detach();
    void Restore();

    std::vector<Placement> placements_;
};
