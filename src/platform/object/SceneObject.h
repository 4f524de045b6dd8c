#pragma once

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object/BlockPool.h"
#include "platform/object/Component.h"
#include "platform/object/ComponentList.h"
#include "platform/object/Transform.h"

namespace engine {

class Scene;

/// An object in a scene: a name, an active flag, a layer, a tag, a transform and components. Made by the world
/// (World::CreateSceneObject) and destroyed through it.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Name followed by the engine's kind word, as log messages show objects.
    std::string DisplayText() const { return name_ + " (SceneObject)"; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Own flag and every ancestor's.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const;

    /// Adds a component; on an active object its creation and enable steps run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Named from here, a friend of Component: the base's protected callback is reachable and an override is
        // not, so the test holds exactly when `T` keeps the base's empty one.
        component->takesUpdates_ = !requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
        component->takesFixedSteps_ =
            !requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
        }
    }
    /// Searches this object, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// Searches this object, then its ancestors; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Every component in the order they were added, the transform first.
    const ComponentList& Components() const { return components_; }

    /// The cache lines destroying an object reads, as offsets from its start: its own fields and its
    /// transform's handle fill the first four, and the transform's children start the sixth.
    static constexpr std::array<size_t, 5> kTearDownLines = {0, kCacheLineBytes, 2 * kCacheLineBytes,
                                                             3 * kCacheLineBytes, 5 * kCacheLineBytes};

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    SceneObject();
    void Attach(std::unique_ptr<Component> component);
    size_t OffsetOf(const void* field) const {
        return static_cast<size_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(this));
    }

    // What destroying an object reads lies in kTearDownLines, so that a long destroy queue waits on as few
    // cache lines per object as it can: the flags and the layer fill the space the base leaves, then the
    // component list, the links that take the object out of its scene and the world, the names (their
    // destructors read the first word of each), and the transform, whose handle comes first and whose
    // children start the line after the one a move of it writes.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    ComponentList components_;
    /// Position in the world's object list, for removal without a search.
    size_t worldSlot_ = 0;
    /// Neighbours in the scene's list of roots while this is a root.
    SceneObject* previousRoot_ = nullptr;
    SceneObject* nextRoot_ = nullptr;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    // The transform lives in the object's own block, so an object and its transform are made and freed as
    // one. The component list names it first, like every component, without owning it.
    mutable Transform transform_;
};

/// What a walk over a hierarchy does after visiting an object.
enum class SubtreeWalk { Descend, SkipChildren, Stop };

/// Visits `root` and everything below it depth first, parents before children and children in order. It keeps
/// a list of its own instead of recursing, since a hierarchy may be deeper than the thread's stack.
template <class Node, class Visit>
    requires std::is_same_v<std::remove_const_t<Node>, SceneObject>
void WalkSubtree(Node& root, Visit visit) {
    const auto pushChildren = [](Node& at, std::vector<Node*>& pending) {
        const std::vector<Transform*>& children = at.GetTransform().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.push_back(&(*child)->GetSceneObject());
        }
    };
    // The root is visited before any list exists: a walk over an object without children allocates nothing.
    if (visit(root) != SubtreeWalk::Descend || root.GetTransform().Children().empty()) return;
    std::vector<Node*> pending;
    pushChildren(root, pending);
    while (!pending.empty()) {
        Node& at = *pending.back();
        pending.pop_back();
        const SubtreeWalk next = visit(at);
        if (next == SubtreeWalk::Stop) return;
        if (next == SubtreeWalk::SkipChildren) continue;
        pushChildren(at, pending);
    }
}

template <class T>
T* Component::GetComponent() const {
    return sceneObject_->GetComponent<T>();
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    WalkSubtree(*this, [&](const SceneObject& at) {
        if (!includeInactive && !at.activeInHierarchy_) return SubtreeWalk::SkipChildren;
        found = at.GetComponent<T>();
        return found != nullptr ? SubtreeWalk::Stop : SubtreeWalk::Descend;
    });
    return found;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    WalkSubtree(*this, [&](const SceneObject& at) {
        if (!includeInactive && !at.activeInHierarchy_) return SubtreeWalk::SkipChildren;
        at.GetComponents<T>(out);
        return SubtreeWalk::Descend;
    });
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = &transform_; at != nullptr; at = at->Parent()) {
        const SceneObject& object = at->GetSceneObject();
        if (!includeInactive && !object.ActiveInHierarchy()) continue;
        if (T* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
