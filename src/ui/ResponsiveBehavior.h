#pragma once

#include "platform/object/Component.h"
#include "ui/SetPropertyUtility.h"

/// Base of components whose properties re-apply their state the moment they change: subclasses put the work
/// in UpdateState and change their properties through SetProperty.
class ResponsiveBehavior : public engine::Component {
  public:
    /// Clears `isDirty` and applies the state at once.
    void SetDirty() {
        isDirty = false;
        UpdateState();
    }

  protected:
    /// Stores `value` and re-applies the state when it differs from `store`; false, doing nothing, when
    /// equal.
    template <class T>
    bool SetProperty(T& store, const T& value) {
        if (!SetPropertyUtility::SetStruct(store, value)) return false;
        SetDirty();
        return true;
    }

    void Awake() override { SetDirty(); }
    /// Applies the component's properties; nothing in the base.
    virtual void UpdateState() {}

    /// For subclasses that collect changes before applying them; every SetDirty clears it.
    bool isDirty = false;
};
