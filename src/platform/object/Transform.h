#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"

namespace engine {

class TransformWatcher;

/// The rotation of Euler angles in degrees, in Transform's order: roll about z first, then pitch about x,
/// then yaw about y.
glm::quat EulerToQuat(glm::vec3 degrees);

/// Position, rotation and scale of a scene object, and its place in the hierarchy. Every scene object has exactly
/// one, created with it. World values are cached and recomputed only after a change above or at this transform.
class Transform final : public Component {
public:
    glm::vec3 LocalPosition() const { return localPosition_; }
    glm::quat LocalRotation() const { return localRotation_; }
    glm::vec3 LocalScale() const { return localScale_; }
    // Position writes are inline: every tween step of every flight makes one, and a call that takes the vector
    // by value costs more than the write itself.
    void SetLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        MarkWorldDirty();
    }
    void SetLocalRotation(glm::quat rotation);
    void SetLocalScale(glm::vec3 scale);
    void SetLocalPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }
    glm::quat Rotation() const;
    /// World scale as seen along the local axes (exact without skew).
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 position) {
        SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
    }
    void SetRotation(glm::quat rotation);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    /// Euler angles in degrees: roll about z applies first, then pitch about x, then yaw about y.
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& LocalToWorldMatrix() const;
    /// A number that changes whenever the world pose may have changed (a change at this transform or above it), so
    /// that what follows the transform can tell whether to look again without comparing matrices.
    uint64_t PoseVersion() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1)); }
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }

    void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Turns so that forward points at the target, keeping `up` as close to up as it can.
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    Transform* Parent() const { return parent_; }
    /// Moves this transform under `parent` (null makes it a root of its scene). With `keepWorldPose` the world
    /// position, rotation and scale stay as they are; without it the local values stay.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& Children() const { return children_; }
    /// A child by name, or a descendant by a slash-separated path of names ("Body/Arm/Hand"); null when missing.
    Transform* Find(std::string_view path) const;
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
    /// Detaches every child (each becomes a root and keeps its world pose).
    void DetachChildren();

    /// Starts telling `watcher` about changes of this transform's pose and of its object's layer. A watcher
    /// watches one transform at a time and leaves it (RemoveWatcher) before either of them goes.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

    /// Asks the memory for the one cache line a move of this transform reads and writes, so that a long walk
    /// over moving transforms can ask a few steps ahead and wait on several at once. Only a hint.
    void PrefetchForMove() const { __builtin_prefetch(&localPosition_, 1); }

private:
    friend class SceneObject;
    friend class World;

    /// Unit rotations stay bit for bit as given; others are scaled to unit length.
    static glm::quat Normalized(glm::quat rotation);
    void MarkWorldDirty() {
        if (!worldDirty_) MarkSubtreeDirty();  // descendants of a dirty transform are dirty already
    }
    void MarkSubtreeDirty();
    void TellPoseChanged() const;
    void TellLayerChanged() const;
    /// Whether `other` is this transform or lies below it.
    bool IsAncestorOrSelf(const Transform& other) const;
    void AttachChild(Transform& child, size_t index);
    void DetachChild(Transform& child);

    // Flights of hundreds of objects write positions every frame, and a write reads the parent and the
    // dirty flag and, on a clean transform, moves the version and looks for watchers: those fields fill the
    // rest of the cache line the component's fields end in (the position takes the space the base leaves at
    // its end), so a move touches one line of the transform. The children follow at the start of the next
    // line: destroying a root reads them and not the line before (it knows a root from its scene's list).
    glm::vec3 localPosition_{0};
    mutable bool worldDirty_ = false;
    Transform* parent_ = nullptr;
    uint64_t poseVersion_ = 0;
    /// The first of a chain of watchers linked through themselves; null for almost every transform.
    TransformWatcher* watchers_ = nullptr;
    std::vector<Transform*> children_;
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 localToWorld_{1};
};

/// Told about the changes of one scene object that it would otherwise look for in every frame: its world pose (a
/// move of its transform or of one above it) and its layer. The calls come from inside the change, so a watcher
/// only takes note and changes no transform from them.
class TransformWatcher {
public:
    /// The world pose changed since it was last computed (it is computed when it or the pose of a descendant is
    /// read). Changes that follow before the next computation may go untold: a watcher computes the pose (reads
    /// it) to hear of the next one.
    virtual void OnPoseChanged() = 0;
    virtual void OnLayerChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

}  // namespace engine
