#pragma once

#include <string>

#include "economy/currency/SameValue.h"
#include "platform/data/Reflection.h"
#include "platform/object/DataAsset.h"
#include "platform/object/GuardedEvent.h"

namespace IdleFramework {

/// A shared data asset that mirrors values of the economy controller T that validates with it, and announces
/// when a mirrored value actually changed.
template <class T>
class BaseData : public engine::DataAsset {
  public:
    const std::string& Id() const { return id; }
    const std::string& Title() const { return title; }
    /// The sprite's asset path.
    const std::string& Icon() const { return icon; }

    /// Raised by Validate() when a mirrored value changed since the last one; sender = the asset.
    engine::GuardedEvent<engine::EventArgs> OnInvalidate;

    /// Takes the controller's current values.
    virtual void Validate(T& /*controller*/) {}

    static void Reflect(engine::TypeBuilder<BaseData>& type) {
        type.Field("id", &BaseData::id).Field("title", &BaseData::title).Field("icon", &BaseData::icon);
    }

  protected:
    /// Stores `value` and remembers the change; false when the field already holds it.
    template <class V>
    bool TrySetProperty(V& field, const V& value) {
        if (SameValue(field, value)) return false;
        field = value;
        isDirty = true;
        return true;
    }
    /// Raises OnInvalidate once if anything changed since the last call.
    void Validate() {
        if (!isDirty) return;
        isDirty = false;
        OnInvalidate.Raise(this, {});
    }

  private:
    std::string id;
    std::string title;
    std::string icon;
    bool isDirty = false;
};

}  // namespace IdleFramework
