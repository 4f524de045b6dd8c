#include "combat/RagdollActivator.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace {

/// The root, then its descendants depth first; inactive ones only when asked.
void CollectBones(engine::Transform* root, bool includeInactive,
                  std::vector<engine::Ref<engine::Transform>>& out) {
    out.clear();
    if (root == nullptr) return;
    std::vector<engine::Transform*> found;
    root->GetSceneObject().GetComponentsInChildren(found, includeInactive);
    if (!includeInactive && found.empty()) found.push_back(root);  // an inactive root still leads its list
    out.assign(found.begin(), found.end());
}

}  // namespace

void RagdollActivator::Awake() {
    CollectBones(originalBonesRoot.Get(), false, originalBonesTransforms);
    CollectBones(ragdollBonesRoot.Get(), true, ragdollBonesTransforms);
}

void RagdollActivator::ActivateRagdoll(glm::vec3 dir, float force) {
    engine::SceneObject* ragdoll = ragdollParent.Get();
    if (ragdoll != nullptr && ragdoll->ActiveSelf()) return;
    onActivateRagdoll.Invoke();
    CopyPose();
    if (engine::SceneObject* original = originalParent.Get()) original->SetActive(false);
    if (ragdoll != nullptr) ragdoll->SetActive(true);
    if (engine::Rigidbody* body = ragdollRigidBody.Get())
        body->AddForce(dir * force * 10.0f, engine::ForceMode::Impulse);
}

void RagdollActivator::CopyPose() {
    // A copy with fewer bones than the model takes the pose of the bones they share.
    const size_t shared = std::min(originalBonesTransforms.size(), ragdollBonesTransforms.size());
    for (size_t i = 0; i < shared; ++i) {
        const engine::Transform* from = originalBonesTransforms[i].Get();
        engine::Transform* to = ragdollBonesTransforms[i].Get();
        if (from != nullptr && to != nullptr)
            to->SetLocalPositionAndRotation(from->LocalPosition(), from->LocalRotation());
    }
}
