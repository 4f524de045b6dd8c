/*
 * Keeps each transform's local pose and hierarchy links and derives the world matrix from them on
 * demand. A write stores local values and marks the subtree dirty; reading the matrix recomputes
 * the dirty chain and clears its flags. Both rest on one invariant: everything below a dirty
 * transform is dirty too, so marking may stop at a dirty child and recomputing at the first clean
 * ancestor. World-space setters convert to local values through the parent.
 */
#include "platform/object/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

namespace engine {

glm::quat EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 359.9999f ? 0.0f : wrapped;
}

// Inverse of EulerToQuat (y·x·z order), angles wrapped into [0, 360).
glm::vec3 QuatToEuler(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; column-major: m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    // Both atan2 calls below read terms scaled by cos(x), which vanish as the pitch nears 90
    // degrees; beyond about 89.74 degrees they are too small to rely on.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // At pitch 90, a yaw of 50 with a roll of 20 reads back as yaw 30 and roll 0, which is the
        // same orientation.
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace

void Transform::SetLocalRotation(glm::quat rotation) {
    localRotation_ = Normalized(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    localPosition_ = position;
    localRotation_ = Normalized(rotation);
    MarkWorldDirty();
}

// Multiplies the local rotations up the parent chain instead of reading the cached matrix, so
// scale does not enter the result and no dirty flag changes. The cost grows with the depth.
glm::quat Transform::Rotation() const {
    glm::quat rotation = localRotation_;
    for (const Transform* above = parent_; above != nullptr; above = above->parent_) {
        rotation = above->localRotation_ * rotation;
    }
    return rotation;
}

glm::vec3 Transform::LossyScale() const {
    const glm::mat4& m = LocalToWorldMatrix();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// World rotation is parent times local, so the parent's inverse goes on the left: under a parent
// yawed by 90, a world yaw of 120 is stored as a local yaw of 30.
void Transform::SetRotation(glm::quat rotation) {
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::quat Transform::Normalized(glm::quat rotation) {
    const float length = glm::length(rotation);
    // The tolerance keeps a rotation that is read and written back from drifting. A zero
    // quaternion is returned as it is, because dividing by its length would give NaN.
    return std::abs(length - 1) < 1e-6f || length == 0 ? rotation : rotation / length;
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

// The returned reference is to the cache itself, so its values change when a later read recomputes
// this transform.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (!worldDirty_) return localToWorld_;
    // A clean transform has clean ancestors, so the dirty ones form a chain up from here; they are refreshed
    // top down from a list rather than by recursion, since a hierarchy may be deeper than the stack. The list
    // is reused, so this allocates nothing once it has grown.
    thread_local std::vector<const Transform*> dirty;
    dirty.clear();
    for (const Transform* at = this; at != nullptr && at->worldDirty_; at = at->parent_) dirty.push_back(at);
    for (auto at = dirty.rbegin(); at != dirty.rend(); ++at) {
        const Transform& transform = **at;
        const glm::mat4 local = glm::translate(glm::mat4(1), transform.localPosition_) *
                                glm::mat4_cast(transform.localRotation_) *
                                glm::scale(glm::mat4(1), transform.localScale_);
        // The topmost dirty transform comes first and its parent is clean or absent, so each
        // parent's matrix is current by the time a child multiplies with it.
        transform.localToWorld_ =
            transform.parent_ != nullptr ? transform.parent_->localToWorld_ * local : local;
        transform.worldDirty_ = false;
    }
    return localToWorld_;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    const glm::vec3 direction = target - Position();
    // Below this squared length the target is within a millionth of a unit, too near to give a
    // usable direction, so the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    // The left-handed variant turns +z onto the direction, which is the axis Forward() reports.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

// A dirty transform counts no further changes, so the version is only handed out once the pose is computed: any
// change after that marks it dirty again and moves the version.
uint64_t Transform::PoseVersion() const {
    if (worldDirty_) LocalToWorldMatrix();
    return poseVersion_;
}

void Transform::MarkSubtreeDirty() {
    thread_local std::vector<Transform*> pending;  // reused: no recursion, and no allocation once grown
    pending.assign(1, this);
    while (!pending.empty()) {
        Transform* at = pending.back();
        pending.pop_back();
        at->worldDirty_ = true;
        ++at->poseVersion_;
        // Watchers are called while the shared pending list is still in use. One that moved a
        // clean transform from here would refill that list and the rest of this subtree would go
        // unmarked.
        if (at->watchers_ != nullptr) at->TellPoseChanged();
        for (Transform* child : at->children_) {
            if (!child->worldDirty_) pending.push_back(child);
        }
    }
}

void Transform::TellPoseChanged() const {
    // The next link is read after the call, so a watcher that removed itself from inside it would
    // end the walk early.
    for (TransformWatcher* watcher = watchers_; watcher != nullptr; watcher = watcher->nextWatcher_) {
        watcher->OnPoseChanged();
    }
}

void Transform::TellLayerChanged() const {
    for (TransformWatcher* watcher = watchers_; watcher != nullptr; watcher = watcher->nextWatcher_) {
        watcher->OnLayerChanged();
    }
}

// Links at the front, so the latest watcher is told first. The link lives in the watcher, so
// adding one that is already in a chain would break that chain.
void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walking the links rather than the watchers lets the first one be unlinked like any other.
    for (TransformWatcher** link = &watchers_; *link != nullptr; link = &(*link)->nextWatcher_) {
        if (*link == &watcher) {
            *link = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            return;
        }
    }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent != nullptr && IsAncestorOrSelf(*parent)) {
        Log::Error("cannot parent '{}' under '{}': it would make a cycle", Name(), parent->Name());
        return;
    }
    // The world pose has to be read before the links change, since afterwards it would be computed
    // under the new parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    Transform* oldParent = parent_;
    World& world = GetWorld();
    if (oldParent != nullptr) {
        oldParent->DetachChild(*this);
    } else {
        world.RemoveRoot(GetSceneObject());
    }
    if (parent != nullptr) {
        parent->AttachChild(*this, parent->children_.size());
    } else {
        world.AddRoot(GetSceneObject(), *GetSceneObject().GetScene());
    }

    if (keepWorldPose) {
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. An axis the parent
        // flattens to 0 gets 0 instead of a division by zero.
        localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : 0,
                                parentScale.y != 0 ? scale.y / parentScale.y : 0,
                                parentScale.z != 0 ? scale.z / parentScale.z : 0);
        // MarkWorldDirty does nothing on a dirty transform, so clearing the flag forces a new
        // pass: the pose version moves and the watchers are told with the new parent in place.
        worldDirty_ = false;
        MarkWorldDirty();
        // These convert through parent_, so they must follow the linking above.
        SetPositionAndRotation(position, rotation);
    } else {
        worldDirty_ = false;
        MarkWorldDirty();
    }
    // Called last, when the links and the local values are final.
    world.OnParentChanged(*this, oldParent);
}

// An index past the end appends, which is how SetAsLastSibling can pass SIZE_MAX. Nothing is
// marked dirty here: SetParent does that itself, and SetSiblingIndex changes no pose.
void Transform::AttachChild(Transform& child, size_t index) {
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), &child);
    child.parent_ = this;
}

void Transform::DetachChild(Transform& child) {
    std::erase(children_, &child);
    child.parent_ = nullptr;
    child.worldDirty_ = false;
    child.MarkWorldDirty();
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent_ != nullptr) at = at->parent_;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

// Walks up from `other` and down through this subtree in step, so that the answer costs the smaller of the
// two: hanging a leaf under the end of a long chain, or a long chain under a shallow parent, stays cheap.
bool Transform::IsAncestorOrSelf(const Transform& other) const {
    struct Cursor {
        const Transform* transform;
        size_t nextChild;
    };
    thread_local std::vector<Cursor> down;  // reused, so re-parenting allocates nothing once it has grown
    down.assign(1, {this, 0});
    // Each round goes one step up from `other` and one step through the subtree, and whichever
    // side runs out first settles the answer. For a childless transform going under a chain of
    // 10000, the first round empties `down` and the second returns false.
    for (const Transform* up = &other;; up = up->parent_) {
        if (up == this) return true;
        if (up == nullptr) return false;
        if (down.empty()) return false;
        Cursor& cursor = down.back();
        if (cursor.nextChild == cursor.transform->children_.size()) {
            down.pop_back();
            continue;
        }
        const Transform* child = cursor.transform->children_[cursor.nextChild++];
        if (child == &other) return true;
        down.push_back({child, 0});
    }
}

// Each name takes the first matching child and the search does not go back: with two children
// named "Body" of which only the second has an "Arm", "Body/Arm" gives null. An empty path also
// gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const auto& children = at->children_;
        auto found = std::find_if(children.begin(), children.end(),
                                  [name](const Transform* child) { return child->Name() == name; });
        if (found == children.end()) return nullptr;
        at = *found;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

size_t Transform::SiblingIndex() const {
    if (parent_ == nullptr) {
        // RootObjects builds a new list on every call; the const reference keeps that temporary
        // alive through the search.
        const auto& roots = GetSceneObject().GetScene()->RootObjects();
        return static_cast<size_t>(std::find(roots.begin(), roots.end(), &GetSceneObject()) - roots.begin());
    }
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (parent_ == nullptr) return;  // root order is creation order
    Transform* parent = parent_;
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    std::erase(parent->children_, this);
    parent->AttachChild(*this, index);
}

// Each SetParent call takes the child out of children_, which is what ends the loop; the children
// leave from last to first.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
