#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/currency/CurrencyController.h"
#include "economy/currency/CurrencyData.h"
#include "economy/idle/EconomyTypes.h"
#include "economy/idle/IdleManager.h"
#include "platform/data/ReadContext.h"
#include "platform/data/Reflection.h"
#include "save/SaveFixture.h"

namespace economytest {

using IdleFramework::CurrencyController;
using IdleFramework::CurrencyData;
using IdleFramework::IdleManager;

/// A world with the economy and save types registered, and helpers that author currencies and idle managers
/// the way a scene does (fields set before the creation step runs).
class EconomyFixture : public savetest::SaveFixture {
  protected:
    EconomyFixture() { RegisterEconomyTypes(); }

    using SaveFixture::Author;
    /// The same where integer references n name objects[n - 1].
    template <class T>
    void Author(T& target, const engine::Json& fields, const std::vector<engine::Object*>& objects) {
        const engine::TypeInfo& type = engine::TypeRegistry::Global().Add<T>();
        engine::ReadContext context(&GetWorld(), "test");
        for (size_t i = 0; i < objects.size(); ++i) context.MapId(static_cast<int64_t>(i + 1), *objects[i]);
        for (const auto& [name, value] : fields.items()) {
            const engine::FieldInfo* field = type.FindField(name);
            ASSERT_NE(field, nullptr) << name;
            ASSERT_TRUE(field->read(static_cast<void*>(&target), value, context)) << context.Error();
        }
    }

    CurrencyData& Data(const std::string& id) {
        auto& data = GetWorld().CreateAsset<CurrencyData>(id);
        Author(data, {{"id", id}});
        return data;
    }
    /// A T on an object of its own, authored before its creation step runs (where integer references n name
    /// objects[n - 1]); with a saved entity of `savedId` when one is given.
    template <class T>
    T& AddEntity(const std::string& name, const engine::Json& fields = engine::Json::object(),
                 const std::vector<engine::Object*>& objects = {}, const std::string& savedId = "") {
        engine::SceneObject& object = Create(name);
        object.SetActive(false);
        if (!savedId.empty()) {
            Author(object.AddComponent<EntitySaveSystem::SavedEntity>(), {{"id", savedId}});
        }
        auto& entity = object.AddComponent<T>();
        Author(entity, fields, objects);
        object.SetActive(true);
        return entity;
    }
    /// A currency on an object of its own; with a saved entity of `savedId` when one is given.
    CurrencyController& AddCurrency(CurrencyData* data, engine::Json fields = engine::Json::object(),
                                    const std::string& savedId = "") {
        std::vector<engine::Object*> objects;
        if (data != nullptr) {
            fields["currencyData"] = 1;
            objects.push_back(data);
        }
        return AddEntity<CurrencyController>(fields.value("id", std::string("currency")), fields, objects,
                                             savedId);
    }
    /// A manager listing these currencies, in order.
    IdleManager& AddIdleManager(const std::vector<CurrencyController*>& currencies,
                                engine::Json fields = engine::Json::object(),
                                std::vector<engine::Object*> objects = {}) {
        engine::SceneObject& object = Create("IdleManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<IdleManager>();
        fields["currencies"] = engine::Json::array();
        for (CurrencyController* currency : currencies) {
            objects.push_back(currency);
            fields["currencies"].push_back(objects.size());
        }
        Author(manager, fields, objects);
        object.SetActive(true);
        return manager;
    }
    size_t Errors(std::string_view part) const {
        size_t count = 0;
        for (const engine::LogLine& line : log_.Lines())
            count += line.text.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
};

}  // namespace economytest
