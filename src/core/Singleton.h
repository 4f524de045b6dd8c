#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/TypeName.h"
#include "platform/object/World.h"

/// Base of a persistent manager: found in the scenes or created on demand, then kept across scene loads. Once its
/// instance is destroyed (shut-down) it is never created again in this process.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::Log::Warning(
                "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - returning null.",
                engine::TypeName<T>());
            return nullptr;
        }
        // Re-entrant like a monitor: a T whose creation step reads Instance must not deadlock.
        std::lock_guard lock(_lock);
        if (!_instance) Find();
        return _instance.Get();
    }

    /// Once the registered instance goes, no read creates one again.
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) applicationIsQuitting = true;
    }

    inline static bool applicationIsQuitting = false;

private:
    static void Find() {
        engine::World* world = engine::World::Current();
        if (world == nullptr) return;
        std::vector<T*> found;
        world->FindObjectsOfType<T>(found);
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
        } else if (!_instance) {
            engine::SceneObject& object = world->CreateSceneObject("");
            _instance = &object.AddComponent<T>();
            object.SetName("(singleton) " + std::string(engine::TypeName<T>()));
            world->DontDestroyOnLoad(object);
            engine::Log::Info("[Singleton] An instance of {} is needed in the scene, so '{}' was created with "
                              "DontDestroyOnLoad.",
                              engine::TypeName<T>(), object.DisplayText());
        } else {
            engine::Log::Info("[Singleton] Using instance already created: {}", _instance->Name());
        }
    }

    inline static engine::Ref<T> _instance;
    inline static std::recursive_mutex _lock;
};
