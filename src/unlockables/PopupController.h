#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "unlockables/BasePopupController.h"

/// A popup of the concrete type T (derived from this), of which only one exists at a time: the first one made
/// registers as `Instance()` and hides at once; later copies destroy their own scene object.
template <class T>
class PopupController : public BasePopupController {
  public:
    /// The registered popup of this type, or null.
    static T* Instance() { return instance.Get(); }

    static void Reflect(engine::TypeBuilder<PopupController>& type) {
        type.template Base<BasePopupController>();
    }

  protected:
    void Awake() override {
        if (instance) {
            GetWorld().Destroy(GetSceneObject());
            return;
        }
        instance = GetComponent<T>();
        Toggle(false, true);
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

  private:
    /// A handle, so that a popup left over from an ended world reads as gone.
    inline static engine::Ref<T> instance;
};
