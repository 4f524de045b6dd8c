#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"
#include "platform/object/AuthoredEvent.h"

namespace engine {

class Component;
class DataAsset;
class SceneObject;
class World;

/// One authored field of a type: how to read it from data into an instance and write it back.
struct FieldInfo {
    std::string name;
    /// `owner` points at an instance of the type that declared the field list.
    std::function<bool(void* owner, const Json& value, ReadContext& context)> read;
    std::function<Json(const void* owner, WriteContext& context)> write;
};

/// What data may say about one type: its name, its authored fields and its callable methods, its base's included.
struct TypeInfo {
    enum class Kind { Component, Asset, Record };

    std::string name;
    Kind kind = Kind::Record;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// Components: adds one to an object. Assets: makes one owned by the world.
    std::function<Component&(SceneObject&)> addComponent;
    std::function<DataAsset&(World&)> createAsset;
    /// From an engine object of this type to the pointer the field functions take.
    std::function<void*(Object&)> fieldOwner;
    /// Whether an engine object is of this type (or derives from it).
    std::function<bool(const Object&)> isInstance;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool DerivesFrom(const TypeInfo& other) const;
};

/// Maps type names to their declarations. Types are static metadata, so the registry is process-wide; each library
/// registers its types through one registration function called at start-up.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    /// Registers T once (running `T::Reflect(TypeBuilder<T>&)` when T has one) and returns its declaration.
    template <class T>
    const TypeInfo& Add();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    /// The declaration of the most derived registered type of an engine object.
    const TypeInfo* Of(const Object& object) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::unordered_map<std::string, TypeInfo*> byName_;
};

/// A type's name in data: the name in code without the engine's namespace.
std::string DataTypeName(std::string_view codeName);
/// What an object is, for messages: its registered type's name, or "SceneObject", "Component" or "Object".
std::string KindName(const Object& object);

}  // namespace engine
