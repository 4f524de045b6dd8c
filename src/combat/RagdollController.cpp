/*
 * Turns a model's rigid bodies from animated to simulated and back. Awake gathers the bodies and
 * sets them to animated; ToggleRagdoll then calls Detach or Restore on a change of state and sets
 * each body's flags. The two lists, rigidbodies and placements_, pair up by index.
 */
#include "combat/RagdollController.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void RagdollController::Awake() {
    std::vector<engine::Rigidbody*> found;
    GetSceneObject().GetComponentsInChildren(found);
    rigidbodies.assign(found.begin(), found.end());
    ToggleRagdoll(false);
}

void RagdollController::ToggleRagdoll(bool active) {
    // An empty placements_ means the parts still hang in their own hierarchy, so repeating a call
    // with the same value moves nothing.
    if (active && placements_.empty()) Detach();
    if (!active && !placements_.empty()) Restore();
    for (const engine::Ref<engine::Rigidbody>& reference : rigidbodies) {
        engine::Rigidbody* body = reference.Get();
        if (body == nullptr) continue;
        body->isKinematic = !active;
        if (auto* collider = body->GetComponent<engine::Collider>()) collider->SetEnabled(active);
    }
}

void RagdollController::Detach() {
    for (const engine::Ref<engine::Rigidbody>& reference : rigidbodies) {
        engine::Rigidbody* body = reference.Get();
        if (body == nullptr) {
            // A lost body still takes a slot, so that later indices keep matching rigidbodies in
            // Restore.
            placements_.push_back({nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0)});
            continue;
        }
        engine::Transform& part = body->GetTransform();
        // Recorded before the part is moved. A child handled later still hangs under its own
        // parent, so its local pose is the original one.
        placements_.push_back({part.Parent(), part.LocalPosition(), part.LocalRotation()});
        // The body on this object itself stays put, since a transform cannot be its own parent.
        if (&part != &GetTransform()) part.SetParent(&GetTransform(), true);
    }
}

void RagdollController::Restore() {
    // Parents first come first in the list, so each part goes back under a parent that is already in place.
    for (size_t i = 0; i < rigidbodies.size() && i < placements_.size(); ++i) {
        engine::Rigidbody* body = rigidbodies[i].Get();
        if (body == nullptr) continue;
        const Placement& placement = placements_[i];
        engine::Transform& part = body->GetTransform();
        if (engine::Transform* parent = placement.parent.Get()) part.SetParent(parent, false);
        part.SetLocalPositionAndRotation(placement.localPosition, placement.localRotation);
    }
    // Marks the model as animated again, so the next switch records fresh placements.
    placements_.clear();
}
