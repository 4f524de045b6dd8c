#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/currency/SameValue.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"

namespace IdleFramework {

/// Base of every economy entity (currencies, levels, modifiers, products, upgrades). A setter stores a real
/// change, the entity recomputes its derived values in Validate() and raises OnInvalidate, and the entities
/// that depend on it recompute in turn, depth first.
class IdleEntityController : public engine::Component {
  public:
    /// The entity's name for lookups.
    const std::string& Id() const { return id; }
    virtual std::string_view EntityType() const { return entityType; }

    /// Raised at the end of every validation; sender = the entity.
    engine::GuardedEvent<engine::EventArgs> OnInvalidate;

    /// Raises OnInvalidate. A cascade that comes back to an entity still raising its own event stops there
    /// with one logged error instead of recursing for ever.
    virtual void Invalidate();
    /// Recomputes the derived values (subclasses, before calling the base) and ends with Invalidate().
    virtual void Validate();

    /// Whether a change of `source` reaches this entity through the links made by DependOn.
    bool DependsOn(const IdleEntityController& source) const;

    static void Reflect(engine::TypeBuilder<IdleEntityController>& type) {
        type.Field("id", &IdleEntityController::id).Field("prefix", &IdleEntityController::prefix);
    }

  protected:
    void Start() override { Validate(); }
    void OnEnable() override { Validate(); }
    void OnDestroy() override;

    /// Stores a changed value and revalidates; an equal value changes nothing.
    template <class V>
    void SetProperty(V& field, const V& value) {
        if (SameValue(field, value)) return;
        field = value;
        SetDirty();
    }
    void SetDirty() { Validate(); }
    /// Revalidates this entity whenever `source` raises OnInvalidate, for as long as both live. A link to
    /// itself or one that would close a cycle is refused with a logged error (false).
    bool DependOn(IdleEntityController& source);
    /// Drops the first link to `source` that DependOn made; false when there was none.
    bool StopDependingOn(const IdleEntityController& source);

    std::string id = "default";
    /// The prefix of the entity's save keys.
    std::string prefix;

  private:
    struct Dependency {
        engine::Ref<IdleEntityController> source;
        engine::GuardedEvent<engine::EventArgs>::Subscription subscription;
    };

    const std::string entityType = "Entity";
    std::vector<Dependency> sources_;
    bool invalidating_ = false;
};

}  // namespace IdleFramework
