/*
 * Looks up type declarations by name, by C++ type or from a live object, and makes the type names
 * used in data and messages. The registry keeps two maps over the same declarations: byType_ owns
 * them and byName_ only points at them, so an entry must leave byName_ before its owner in byType_
 * goes. Lookups that match nothing return null.
 */
#include "platform/data/TypeInfo.h"

#include <algorithm>
#include <typeinfo>

#include "platform/object/SceneObject.h"

namespace engine {

// The result points into the vector, so adding fields later can leave it dangling.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    auto found = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
    return found == fields.end() ? nullptr : &*found;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    auto found =
        std::find_if(methods.begin(), methods.end(), [&](const MethodInfo& m) { return m.name == methodName; });
    return found == methods.end() ? nullptr : &*found;
}

// Compares addresses, not names, and a type counts as deriving from itself.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* at = this; at != nullptr; at = at->base) {
        if (at == &other) return true;
    }
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second.get();
}

// Looks up the object's exact dynamic type; base classes are not tried.
const TypeInfo* TypeRegistry::Of(const Object& object) const { return Find(std::type_index(typeid(object))); }

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    // Hash map order is unspecified, so sorting by name makes the listing repeatable.
    for (const auto& [type, info] : byType_) all.push_back(info.get());
    std::sort(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return all;
}

std::string KindName(const Object& object) {
    if (const TypeInfo* type = TypeRegistry::Global().Of(object)) return type->name;
    if (dynamic_cast<const SceneObject*>(&object) != nullptr) return "SceneObject";
    if (dynamic_cast<const Transform*>(&object) != nullptr) return "Transform";
    if (dynamic_cast<const Component*>(&object) != nullptr) return "Component";
    return "Object";
}

std::string DataTypeName(std::string_view codeName) {
    constexpr std::string_view prefix = "engine::";
    if (codeName.starts_with(prefix)) codeName.remove_prefix(prefix.size());
    return std::string(codeName);
}

}  // namespace engine
