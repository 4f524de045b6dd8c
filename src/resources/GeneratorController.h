#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "economy/currency/CurrencyAmount.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/data/Reflection.h"
#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Routine.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/promise/Promise.h"
#include "resources/GeneratorAnimation.h"
#include "resources/GeneratorSplit.h"

/// Turns an amount of a currency into a short stream of items made from a template whose root carries T: it
/// splits the amount into blocks, makes one item per block every `interval` seconds, lets `animation` carry
/// each from its source to its destination, and reports each item when it has arrived.
template <class T>
class GeneratorController : public engine::Component {
  public:
    /// One item waiting to be made, with the values in force when it was asked for.
    struct GeneratorData {
        engine::Promise<T*> promise;
        engine::Ref<engine::ObjectTemplate> prefab;
        engine::Ref<engine::Transform> parent;
        engine::Ref<engine::Transform> from;
        engine::Ref<engine::Transform> to;
        IdleFramework::CurrencyAmount amount;
    };

    unsigned blocks = 10;
    float minThreshold = 10;
    unsigned bellowMinThresholdBlocks = 1;
    float minValue = 1;
    /// Seconds between two items.
    float interval = 0.1f;
    engine::Ref<GeneratorAnimation> animation;

    /// The item template.
    engine::ObjectTemplate* GetPrefab() {
        if (!_instance) _instance = prefab;
        return _instance.Get();
    }
    engine::Transform* Parent() const { return _parent ? _parent.Get() : parent.Get(); }
    engine::Transform* From() const { return FirstSet(_from, from); }
    engine::Transform* To() const { return FirstSet(_to, to); }
    // The overrides hold for every later Generate until Clear.
    GeneratorController& Parent(engine::Transform* transform) { return Override(_parent, transform); }
    GeneratorController& From(engine::Transform* transform) { return Override(_from, transform); }
    GeneratorController& To(engine::Transform* transform) { return Override(_to, transform); }
    GeneratorController& FromPlayer() { return From(playerTransform.Get()); }
    GeneratorController& ToPlayer() { return To(playerTransform.Get()); }
    /// Forgets the cached template and the three overrides.
    void Clear() {
        _instance.Reset();
        _parent.Reset();
        _from.Reset();
        _to.Reset();
    }

    /// Queues one item carrying a copy of `amount`; resolves with the item once its animation is done (null
    /// when the item is gone by then), rejects when no item could be made.
    engine::Promise<T*> Generate(const IdleFramework::CurrencyAmount& amount) {
        engine::Promise<T*> promise;
        instances.push_back({promise, GetPrefab(), Parent(), From(), To(), amount.Clone()});
        StartCreating();
        return promise;
    }
    /// Splits `total` into blocks, queues one item per block and calls `thenEach` with each item as it
    /// arrives. `total` is consumed: its value ends at 0.
    void Generate(IdleFramework::CurrencyAmount& total, std::function<void(T*)> thenEach) {
        const std::vector<float> values = Split().Split(total.Value());
        if (values.empty()) {
            if (total.Value() > 0)
                engine::Log::Error("{}: cannot split an amount of {}", Name(), total.Value());
            return;
        }
        total.SetValue(0);
        for (const float value : values)
            Generate(total.Clone(value)).Then([thenEach](T* item) {
                if (thenEach) thenEach(item);
            });
    }

    static void Reflect(engine::TypeBuilder<GeneratorController>& type) {
        type.Field("prefab", &GeneratorController::prefab)
            .Field("parent", &GeneratorController::parent)
            .Field("from", &GeneratorController::from)
            .Field("to", &GeneratorController::to)
            .Field("blocks", &GeneratorController::blocks)
            .Field("minThreshold", &GeneratorController::minThreshold)
            .Field("bellowMinThresholdBlocks", &GeneratorController::bellowMinThresholdBlocks)
            .Field("minValue", &GeneratorController::minValue)
            .Field("interval", &GeneratorController::interval)
            .Field("animation", &GeneratorController::animation);
    }

  protected:
    void Awake() override {
        const GameManager* manager = GameManager::Instance();
        const PlayerController* player = manager != nullptr ? manager->player.Get() : nullptr;
        playerTransform = player != nullptr ? &player->GetTransform() : nullptr;
    }
    /// Items asked for while the generator was switched off are made once it is back.
    void OnEnable() override { StartCreating(); }

    /// Makes the item, animates it, and resolves the entry's promise with it when it has arrived.
    virtual void GenerateInstance(GeneratorData& data) {
        T* item = GetInstance(data);
        if (item == nullptr) return data.promise.Reject("the generator could not make an item");
        engine::Transform& self = GetTransform();
        // A source or destination destroyed since the item was asked for falls back to the generator itself.
        GeneratorAnimationData flight{&item->GetTransform(), data.from ? data.from.Get() : &self,
                                      data.to ? data.to.Get() : &self};
        const engine::Ref<T> made(item);
        const engine::Promise<T*> promise = data.promise;
        auto report = [promise, made] { promise.Resolve(made.Get()); };
        if (GeneratorAnimation* animate = animation.Get()) {
            animate->Animate(flight).Then(report);
        } else {
            engine::Log::Error("{}: the generator has no animation; its items arrive at once", Name());
            report();
        }
    }
    /// A new instance of the entry's template under its parent, or null (logged) when there is none to make.
    virtual T* GetInstance(GeneratorData& data) {
        engine::ObjectTemplate* original = data.prefab.Get();
        if (original == nullptr) {
            engine::Log::Error("{}: the generator has no prefab to make items from", Name());
            return nullptr;
        }
        engine::SceneObject* made =
            engine::Instantiation::Instantiate(GetWorld(), *original, data.parent.Get());
        T* item = made != nullptr ? made->GetComponent<T>() : nullptr;
        if (made != nullptr && item == nullptr) {
            engine::Log::Error("{}: the generator's prefab has no {} on its root", Name(),
                               engine::TypeName<T>());
            GetWorld().Destroy(*made);
        }
        return item;
    }

    engine::Ref<engine::ObjectTemplate> prefab;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> from;
    engine::Ref<engine::Transform> to;
    /// The game's player, taken on creation.
    engine::Ref<engine::Transform> playerTransform;
    /// Items waiting to be made, in order.
    std::deque<GeneratorData> instances;
    /// The template in use, taken from `prefab` on first use.
    engine::Ref<engine::ObjectTemplate> _instance;
    // Overrides of parent, from and to, set by the chaining setters and kept until Clear.
    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::Transform> _from;
    engine::Ref<engine::Transform> _to;

  private:
    GeneratorSplit Split() const { return {blocks, minThreshold, bellowMinThresholdBlocks, minValue}; }

    engine::Transform* FirstSet(const engine::Ref<engine::Transform>& override,
                                const engine::Ref<engine::Transform>& authored) const {
        if (engine::Transform* chosen = override.Get()) return chosen;
        if (engine::Transform* chosen = authored.Get()) return chosen;
        return &GetTransform();
    }
    GeneratorController& Override(engine::Ref<engine::Transform>& slot, engine::Transform* transform) {
        slot = transform;
        return *this;
    }

    /// The routine runs while there are items to make; one switched off stops with its object, so it is
    /// started again rather than trusted to be running.
    void StartCreating() {
        if (instances.empty() || !IsActiveAndEnabled() || GetWorld().Routines().IsRunning(routine_)) return;
        routine_ = StartRoutine(CreateInstances());
    }

    engine::Routine CreateInstances() {
        while (!instances.empty()) {
            GeneratorData entry = std::move(instances.front());
            instances.pop_front();
            GenerateInstance(entry);
            co_await engine::WaitSeconds{interval};
        }
    }

    engine::RoutineHandle routine_;
};
