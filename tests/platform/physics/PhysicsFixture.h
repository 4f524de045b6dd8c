#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace engine::testing {

/// "<receiver> enter|exit <other>" in the order the notifications came.
using TriggerLog = std::vector<std::string>;

/// Writes the trigger notifications its object receives to a TriggerLog.
class TriggerRecorder : public Component {
public:
    explicit TriggerRecorder(TriggerLog& log) : log_(log) {}

    void OnTriggerEnter(Collider& other) override {
        log_.push_back(GetSceneObject().Name() + " enter " + other.GetSceneObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        log_.push_back(GetSceneObject().Name() + " exit " + other.GetSceneObject().Name());
    }

    std::function<void(Collider&)> onEnter;

private:
    TriggerLog& log_;
};

/// A world with helpers that place primitive colliders.
class PhysicsFixture : public WorldFixture {
protected:
    PhysicsSystem& Physics() { return PhysicsSystem::Of(GetWorld()); }

    /// Adds a T to a new object at `position`, set up by `setup` before it is enabled, as loaded data would be.
    template <class T>
    T& Add(const std::string& name, glm::vec3 position, const std::function<void(T&)>& setup, int layer = 0) {
        SceneObject& object = Create(name);
        object.SetActive(false);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        T& component = object.AddComponent<T>();
        setup(component);
        object.SetActive(true);
        return component;
    }
    BoxCollider& AddBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false,
                        int layer = 0) {
        return Add<BoxCollider>(name, position, [&](BoxCollider& box) {
            box.size = size;
            box.isTrigger = trigger;
        }, layer);
    }
    SphereCollider& AddSphere(const std::string& name, glm::vec3 position, float radius, bool trigger = false,
                              int layer = 0) {
        return Add<SphereCollider>(name, position, [&](SphereCollider& sphere) {
            sphere.radius = radius;
            sphere.isTrigger = trigger;
        }, layer);
    }
};

}  // namespace engine::testing
