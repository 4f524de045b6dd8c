#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/data/Json.h"
#include "save/OrderedDictionary.h"
#include "save/SavedValue.h"

namespace EntitySaveSystem {

/// The record of one saved entity: the keys its listeners write, in the order they were first written.
class SavedEntityData {
public:
    Util::OrderedDictionary<SavedValue> data;

    bool HasKey(std::string_view key) const { return data.Contains(key); }

    /// Stores the value under the key: an existing key is overwritten in place (a text into the text it holds, so
    /// saving the same state again allocates nothing), a new key is appended.
    template <SavedScalar T>
    void SetValue(std::string_view key, const T& value) {
        SavedValue* stored = data.Find(key);
        if (stored == nullptr) {
            data.Set(key, SavedValue(std::in_place_type<T>, value));
        } else if (T* same = std::get_if<T>(stored)) {
            *same = value;
        } else {
            stored->template emplace<T>(value);
        }
    }
    void SetValue(std::string_view key, std::string_view text) { SetValue(key, std::string(text)); }

    /// The stored value as a T (see Util::ConvertSavedValue), or the default when the key is absent. A value that
    /// cannot be read as a T also gives the default, with a warning.
    template <SavedScalar T>
    T GetValue(std::string_view key, T defaultValue) const {
        const SavedValue* stored = data.Find(key);
        if (stored == nullptr) return defaultValue;
        if (auto converted = Util::ConvertSavedValue<T>(*stored)) return *std::move(converted);
        ReportUnreadable(key, *stored, SavedValue(std::in_place_type<T>));
        return defaultValue;
    }
    std::string GetValue(std::string_view key, const char* defaultValue) const {
        return GetValue<std::string>(key, defaultValue);
    }

    /// Stores the value's compact JSON text as a string under the key.
    template <class T>
        requires(!std::is_pointer_v<T> && !std::is_null_pointer_v<T>)
    void SetSerializedValue(std::string_view key, const T& value) {
        try {
            SetValue(key, CompactText(engine::Json(value)));
        } catch (const std::exception& failure) {
            ReportSerializeFailure(key, failure.what());
        }
    }
    /// The same; a null value is stored as "{}".
    template <class T>
    void SetSerializedValue(std::string_view key, const T* value) {
        if (value == nullptr) {
            SetValue(key, std::string("{}"));
        } else {
            SetSerializedValue(key, *value);
        }
    }

    /// The JSON text under the key read into a T; the default when the key is absent or holds no text, or (with a
    /// warning) when the text does not read as a T.
    template <class T>
    T GetSerializedValue(std::string_view key, T defaultValue) const {
        const SavedValue* stored = data.Find(key);
        const auto* text = stored != nullptr ? std::get_if<std::string>(stored) : nullptr;
        if (text == nullptr || text->empty()) return defaultValue;
        try {
            return engine::Json::parse(*text).template get<T>();
        } catch (const std::exception& failure) {
            ReportDeserializeFailure(key, failure.what());
            return defaultValue;
        }
    }

private:
    static std::string CompactText(const engine::Json& json);
    static void ReportUnreadable(std::string_view key, const SavedValue& stored, const SavedValue& wanted);
    static void ReportSerializeFailure(std::string_view key, const char* reason);
    static void ReportDeserializeFailure(std::string_view key, const char* reason);
};

}  // namespace EntitySaveSystem
