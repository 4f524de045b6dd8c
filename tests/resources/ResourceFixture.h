#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/glm.hpp>

#include "economy/currency/CurrencyController.h"
#include "economy/currency/CurrencyData.h"
#include "economy/idle/IdleManager.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ReadContext.h"
#include "platform/data/Reflection.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/SphereCollider.h"
#include "resources/CollectibleController.h"
#include "resources/CollectibleTriggerController.h"
#include "resources/GeneratorAnimation.h"
#include "resources/ResourceController.h"
#include "resources/ResourceStackController.h"
#include "resources/ResourceTypes.h"
#include "support/WorldFixture.h"

namespace engine::testing {

/// Positions equal to within float rounding of the layouts' and flights' arithmetic.
MATCHER_P(NearVec, expected, "") {
    return glm::all(glm::lessThanEqual(glm::abs(arg - expected), glm::vec3(1e-4f)));
}

/// A generator animation that notes when each item was handed to it and lets it arrive when told to.
class HeldAnimation : public GeneratorAnimation {
  public:
    Promise<> Animate(const GeneratorAnimationData& data) override {
        times.push_back(data.target->GetWorld().GetTime().time);
        targets.emplace_back(data.target);
        return arrivals.emplace_back();
    }
    /// Lets the items arrive, in the order they were made.
    void ArriveAll() {
        for (const Promise<>& arrival : arrivals)
            if (arrival.GetState() == PromiseState::Pending) arrival.Resolve();
    }
    std::vector<double> times;
    std::vector<Ref<Transform>> targets;
    std::vector<Promise<>> arrivals;
};

/// Resource items with a visual child and stacks built inactive, so their authored fields are in place before
/// their creation step runs, as a scene load would have them.
class ResourceFixture : public WorldFixture {
  protected:
    ResourceFixture() { RegisterResourceTypes(); }

    ResourceController& MakeItem(glm::vec3 position = glm::vec3(0), std::string name = "item") {
        SceneObject& object = Create(std::move(name));
        object.GetTransform().SetPosition(position);
        SceneObject& look = Create("look");
        look.GetTransform().SetParent(&object.GetTransform(), false);
        auto& item = object.AddComponent<ResourceController>();
        item.content = &look.GetTransform();
        return item;
    }

    /// A template of a resource item with its look, as generators make items from.
    ObjectTemplate& ItemTemplate() {
        ResourceController& item = MakeItem({}, "template");
        ObjectTemplate& made = Instantiation::MakeTemplate(GetWorld(), item.GetSceneObject());
        GetWorld().DestroyImmediate(item.GetSceneObject());
        return made;
    }

    /// A stack of type `Stack` on an object with a container child at `containerPosition`.
    template <class Stack = ResourceStackController>
    Stack& MakeStack(int size = -1, glm::vec3 containerPosition = glm::vec3(0)) {
        SceneObject& object = Create("stack");
        object.SetActive(false);
        SceneObject& container = Create("container");
        container.GetTransform().SetParent(&object.GetTransform(), false);
        container.GetTransform().SetLocalPosition(containerPosition);
        auto& stack = object.AddComponent<Stack>();
        stack.SetSize(size);
        stack.SetStackContainer(&container.GetTransform());
        object.SetActive(true);
        return stack;
    }

    /// A collectible on a sphere trigger of radius 0.5, carrying a child resource item of `value`.
    CollectibleController& MakeCollectible(glm::vec3 position, float collectDelay = 0, float value = 1,
                                           ResourceType* kind = nullptr) {
        SceneObject& object = Create("collectible");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().isTrigger = true;
        ResourceController& item = MakeItem(position, "coin");
        item.GetTransform().SetParent(&object.GetTransform(), true);
        item.SetAmount(currency_ != nullptr ? Coins(value) : IdleFramework::CurrencyAmount().Clone(value));
        item.SetResourceType(kind);
        auto& collectible = object.AddComponent<CollectibleController>();
        collectible.collectDelay = collectDelay;
        collectible.resource = &item;
        object.SetActive(true);
        return collectible;
    }
    CollectibleTriggerController& MakeSensor(glm::vec3 position, float radius) {
        SceneObject& object = Create("sensor");
        object.GetTransform().SetPosition(position);
        auto& sensor = object.AddComponent<CollectibleTriggerController>();
        sensor.SetRadius(radius);
        return sensor;
    }

    /// A currency listed by the scene's idle manager; items made after it carry amounts of it.
    IdleFramework::CurrencyController& MakeCurrency() {
        auto& data = GetWorld().CreateAsset<IdleFramework::CurrencyData>("coins");
        Author(data, {{"id", "coins"}});
        SceneObject& object = Create("currency");
        object.SetActive(false);
        currency_ = &object.AddComponent<IdleFramework::CurrencyController>();
        Author(*currency_, {{"currencyData", 1}, {"amount", 0}}, {&data});
        object.SetActive(true);
        SceneObject& managerObject = Create("IdleManager");
        managerObject.SetActive(false);
        Author(managerObject.AddComponent<IdleFramework::IdleManager>(), {{"currencies", {1}}}, {currency_});
        managerObject.SetActive(true);
        return *currency_;
    }
    /// An amount of the currency made by MakeCurrency.
    IdleFramework::CurrencyAmount Coins(float value) const {
        return IdleFramework::CurrencyAmount(currency_->CurrencyData()).Clone(value);
    }

    /// Sets fields the way a scene file gives them; integer references n name objects[n - 1].
    template <class T>
    void Author(T& target, const Json& fields, const std::vector<Object*>& objects = {}) {
        const TypeInfo& type = TypeRegistry::Global().Add<T>();
        ReadContext context(&GetWorld(), "test");
        for (size_t i = 0; i < objects.size(); ++i) context.MapId(static_cast<int64_t>(i + 1), *objects[i]);
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = type.FindField(name);
            ASSERT_NE(field, nullptr) << name;
            ASSERT_TRUE(field->read(static_cast<void*>(&target), value, context)) << context.Error();
        }
    }

    /// Some log line holds `part`.
    bool Logged(std::string_view part) const {
        for (const LogLine& line : log_.Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    IdleFramework::CurrencyController* currency_ = nullptr;
};

}  // namespace engine::testing
