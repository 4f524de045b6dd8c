#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/Rigidbody.h"

/// Swaps an animated model for a separate ragdoll copy: the copy takes the model's pose bone by bone, shows
/// in its place and is thrown with an impulse. The two skeletons pair up by their order in the hierarchy.
class RagdollActivator : public engine::Component {
  public:
    float defaultForce = 15;
    glm::vec3 defaultForceDir{0, 1, 0};
    engine::Ref<engine::SceneObject> originalParent;
    engine::Ref<engine::SceneObject> ragdollParent;
    engine::Ref<engine::Rigidbody> ragdollRigidBody;
    engine::Ref<engine::Transform> originalBonesRoot;
    engine::Ref<engine::Transform> ragdollBonesRoot;
    engine::AuthoredEvent onActivateRagdoll;

    engine::Transform* RagdoolTransform() const { return ragdollBonesRoot.Get(); }

    /// Once only: a second call while the ragdoll shows does nothing. The impulse is `dir` × `force` × 10.
    void ActivateRagdoll(glm::vec3 dir, float force);
    void ActivateRagdoll(glm::vec3 dir) { ActivateRagdoll(dir, defaultForce); }
    void ActivateRagdoll(float force) { ActivateRagdoll(defaultForceDir, force); }
    void ActivateRagdoll() { ActivateRagdoll(defaultForceDir, defaultForce); }

    static void Reflect(engine::TypeBuilder<RagdollActivator>& type) {
        type.Field("defaultForce", &RagdollActivator::defaultForce)
            .Field("defaultForceDir", &RagdollActivator::defaultForceDir)
            .Field("originalParent", &RagdollActivator::originalParent)
            .Field("ragdollParent", &RagdollActivator::ragdollParent)
            .Field("ragdollRigidBody", &RagdollActivator::ragdollRigidBody)
            .Field("originalBonesRoot", &RagdollActivator::originalBonesRoot)
            .Field("ragdollBonesRoot", &RagdollActivator::ragdollBonesRoot)
            .Field("onActivateRagdoll", &RagdollActivator::onActivateRagdoll)
            .Method("ActivateRagdoll",
                    static_cast<void (RagdollActivator::*)()>(&RagdollActivator::ActivateRagdoll))
            .Method("ActivateRagdollWithForce",
                    static_cast<void (RagdollActivator::*)(float)>(&RagdollActivator::ActivateRagdoll));
    }

  protected:
    /// Gathers both skeletons. The ragdoll copy waits inactive until it is needed, so its bones are gathered
    /// whether active or not.
    void Awake() override;

    std::vector<engine::Ref<engine::Transform>> originalBonesTransforms;
    std::vector<engine::Ref<engine::Transform>> ragdollBonesTransforms;

  private:
    void CopyPose();
};
