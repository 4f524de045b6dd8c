#pragma once

#include <array>

#include "platform/data/EnumReflection.h"
#include "platform/data/Reflection.h"
#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/World.h"
#include "resources/ResourceAnimationExtensions.h"
#include "resources/ResourceController.h"
#include "resources/ResourceGenerator.h"
#include "resources/ResourceStackController.h"
#include "resources/ResourceType.h"

enum class CollectBehaviourType { Collect = 0, Generate = 1, Stack = 2 };

template <>
struct engine::EnumReflection<CollectBehaviourType> {
    static constexpr std::array members{
        EnumMember<CollectBehaviourType>{CollectBehaviourType::Collect, "Collect"},
        EnumMember<CollectBehaviourType>{CollectBehaviourType::Generate, "Generate"},
        EnumMember<CollectBehaviourType>{CollectBehaviourType::Stack, "Stack"}};
};

namespace detail {

/// The parts of a collector that do not depend on what it collects.
class CollectBehaviour : public engine::Component {
  public:
    /// Used in the Generate mode.
    engine::Ref<ResourceGenerator> generator;
    /// Used in the Stack mode.
    engine::Ref<ResourceStackController> stack;

    CollectBehaviourType Behaviour() const { return behaviour; }

    static void Reflect(engine::TypeBuilder<CollectBehaviour>& type) {
        type.Field("resourceType", &CollectBehaviour::resourceType)
            .Field("behaviour", &CollectBehaviour::behaviour)
            .Field("generator", &CollectBehaviour::generator)
            .Field("stack", &CollectBehaviour::stack)
            .Field("addToCurrency", &CollectBehaviour::addToCurrency);
    }

  protected:
    void Awake() override;

    /// Whether the collector can take one more item: in the Stack mode the stack has room, in the Generate
    /// mode there is a generator to hand the amount to.
    bool HasCapacity() const;

    /// Credits the item's amount when `addToCurrency` is set.
    void TryAddToCurrency(ResourceController* resource) const;
    /// Pulls the item into the collector; credits and removes it when it has arrived.
    void DoCollect(ResourceController& resource);
    /// Hands the item's amount to the generator, which credits each of its items as it arrives.
    void DoGenerate(ResourceController& resource);
    /// Pushes the item onto the stack; credits it when it has landed.
    void DoStack(ResourceController& resource);
    /// Treats the item by the collector's mode.
    void Treat(ResourceController& resource);

    engine::Ref<ResourceType> resourceType;
    CollectBehaviourType behaviour = CollectBehaviourType::Collect;
    bool addToCurrency = false;
};

}  // namespace detail

/// Decides whether an item of type T may be taken and what taking it means: credit it at once, turn it into
/// generated items, or put it on a stack.
template <class T>
class CollectController : public detail::CollectBehaviour {
  public:
    /// The capacity test.
    virtual bool CanCollect() = 0;
    /// The capacity test and the kind test.
    virtual bool CanCollect(T* item) = 0;
    /// Takes the item; false, with the item untouched, when the collector cannot.
    virtual bool TryCollect(T* item) = 0;

    static void Reflect(engine::TypeBuilder<CollectController>& type) {
        type.template Base<detail::CollectBehaviour>();
    }
};
