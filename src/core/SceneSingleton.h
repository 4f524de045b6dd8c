#pragma once

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/World.h"

/// Base of a manager that lives once per loaded scene and is found lazily by the scene-wide search.
template <class T>
class SceneSingleton : public engine::Component {
public:
    /// The registered instance, searched for again whenever it fails the alive test; null while no T exists.
    static T* Instance() {
        if (!instance) {
            engine::World* world = engine::World::Current();
            instance = world != nullptr ? world->FindObjectOfType<T>() : nullptr;
        }
        return instance.Get();
    }

protected:
    /// Unsets the slot whichever T goes, registered or not; the next read searches again.
    void OnDestroy() override { instance.Reset(); }

    inline static engine::Ref<T> instance;
};
