#pragma once

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/World.h"

/// Base of a manager that registers itself on creation; the newest instance wins and the previous one's whole
/// scene object is destroyed at the end of the frame.
template <class T>
class SingletonMonobehaviour : public engine::Component {
public:
    /// The registered instance; never searched for. Reads as null once its object is gone.
    static T* Instance() { return instance.Get(); }

protected:
    static void SetInstance(T* value) { instance = value; }

    /// Subclasses that extend this step call it first.
    void Awake() override {
        T* previous = instance.Get();
        T* self = static_cast<T*>(this);
        if (previous != nullptr && previous != self) GetWorld().Destroy(previous->GetSceneObject());
        instance = self;
    }

private:
    inline static engine::Ref<T> instance;
};
