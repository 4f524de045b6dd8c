/*
 * Collects, per type, the type-erased functions through which data files create objects and read,
 * write or call their members. TypeRegistry::Add makes one TypeInfo per type on first request,
 * fills in how to create and recognise it, then runs the type's Reflect with a TypeBuilder that
 * appends fields and methods. Owners travel as void* to the exact declaring type, and the stored
 * lambdas cast them back. The Ref codec at the end uses the same type names to report a reference
 * to the wrong kind of object.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/data/FieldCodec.h"
#include "platform/data/TypeInfo.h"
#include "platform/object/DataAsset.h"
#include "platform/object/SceneObject.h"
#include "platform/object/TypeName.h"
#include "platform/object/World.h"

namespace engine {

/// Builds the declaration of T inside its static `Reflect` function:
///
///     static void Reflect(engine::TypeBuilder<Gate>& type) {
///         type.Base<InteractionController>().Field("value", &Gate::value).Method("Open", &Gate::Open);
///     }
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Takes the base's fields and methods first, as a subclass extends its base's declaration.
    template <class B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Base() {
        const TypeInfo& base = TypeRegistry::Global().Add<B>();
        info_.base = &base;
        for (const FieldInfo& field : base.fields) {
            // The base's readers expect a void* that came from a B*, while callers hand over one
            // that came from a T*. Going through T* first lets the compiler adjust the address
            // when B does not sit at the start of T.
            info_.fields.push_back({field.name,
                                    [read = field.read](void* owner, const Json& json, ReadContext& context) {
                                        return read(static_cast<B*>(static_cast<T*>(owner)), json, context);
                                    },
                                    [write = field.write](const void* owner, WriteContext& context) {
                                        return write(static_cast<const B*>(static_cast<const T*>(owner)), context);
                                    }});
        }
        info_.methods.insert(info_.methods.end(), base.methods.begin(), base.methods.end());
        return *this;
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        info_.fields.push_back({std::move(name),
                                [member](void* owner, const Json& json, ReadContext& context) {
                                    return FieldCodec<M>::Read(json, static_cast<T*>(owner)->*member, context);
                                },
                                [member](const void* owner, WriteContext& context) {
                                    return FieldCodec<M>::Write(static_cast<const T*>(owner)->*member, context);
                                }});
        return *this;
    }

    /// A field whose authored values `check` must accept: it takes the value and returns the problem ("must be 0
    /// or more, found -1") or an empty text. A file that gives the field a refused value fails to load at the
    /// field, so code may rely on the checked property.
    template <class M, class Check>
        requires std::is_invocable_r_v<std::string, const Check&, const M&>
    TypeBuilder& Field(std::string name, M T::*member, Check check) {
        info_.fields.push_back({std::move(name),
                                [member, check](void* owner, const Json& json, ReadContext& context) {
                                    // Read into a local first, so a value that cannot be read or
                                    // is refused by the check leaves the member unchanged.
                                    M value{};
                                    if (!FieldCodec<M>::Read(json, value, context)) return false;
                                    if (std::string problem = check(value); !problem.empty()) {
                                        return context.Fail(problem);
                                    }
                                    static_cast<T*>(owner)->*member = std::move(value);
                                    return true;
                                },
                                [member](const void* owner, WriteContext& context) {
                                    return FieldCodec<M>::Write(static_cast<const T*>(owner)->*member, context);
                                }});
        return *this;
    }

    /// A field kept behind accessors, for types that must notice a change (a cache to rebuild).
    template <class V, class Get, class Set>
    TypeBuilder& Property(std::string name, Get get, Set set) {
        // The setter runs only after a successful read. std::invoke lets both accessors be member
        // function pointers or plain callables that take the object first.
        info_.fields.push_back({std::move(name),
                                [set](void* owner, const Json& json, ReadContext& context) {
                                    V value{};
                                    if (!FieldCodec<V>::Read(json, value, context)) return false;
                                    std::invoke(set, *static_cast<T*>(owner), std::move(value));
                                    return true;
                                },
                                [get](const void* owner, WriteContext& context) {
                                    return FieldCodec<V>::Write(std::invoke(get, *static_cast<const T*>(owner)), context);
                                }});
        return *this;
    }

    /// A method that authored events and animation events may call, without a parameter.
    template <class R>
    TypeBuilder& Method(std::string name, R (T::*method)()) {
        info_.methods.push_back(
            {std::move(name), 0, [method](Object& target, const MethodArgument&) { (static_cast<T&>(target).*method)(); }});
        return *this;
    }
    /// The same with one parameter: float, int, bool, string or an object reference.
    template <class R, class A>
    TypeBuilder& Method(std::string name, R (T::*method)(A)) {
        using Parameter = std::remove_cvref_t<A>;
        // Builds a variant holding a Parameter just to learn its index, so a parameter type that
        // MethodArgument does not list fails to compile.
        info_.methods.push_back({std::move(name), MethodArgument(std::in_place_type<Parameter>).index(),
                                 [method](Object& target, const MethodArgument& argument) {
                                     // An argument of another type gives null here, and the method
                                     // is then not called; nothing is converted.
                                     if (const auto* value = std::get_if<Parameter>(&argument)) {
                                         (static_cast<T&>(target).*method)(*value);
                                     }
                                 }});
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeRegistry::Add() {
    const std::type_index key(typeid(T));
    if (auto found = byType_.find(key); found != byType_.end()) return *found->second;
    auto owned = std::make_unique<TypeInfo>();
    TypeInfo& info = *owned;
    // Registered before Reflect runs, so a request for T from within its own declaration finds
    // this entry instead of recursing without end. `info` stays valid after the move because the
    // map takes over the same heap object.
    byType_.emplace(key, std::move(owned));
    info.name = DataTypeName(TypeName<T>());
    byName_[info.name] = &info;
    if constexpr (std::is_base_of_v<Component, T>) {
        info.kind = TypeInfo::Kind::Component;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.addComponent = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
        }
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
        info.kind = TypeInfo::Kind::Asset;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.createAsset = [](World& world) -> DataAsset& { return world.CreateAsset<T>(); };
        }
    }
    // The void* must come from a T* exactly, as the field lambdas cast it straight back to T*. The
    // static_cast does not test the object, so fieldOwner may only be given a real T.
    if constexpr (std::is_base_of_v<Object, T>) {
        info.fieldOwner = [](Object& object) -> void* { return static_cast<T*>(&object); };
        info.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    }
    // An inherited Reflect that takes the base's TypeBuilder does not match here, so a subclass
    // without its own gets no fields or methods, not even the base's.
    if constexpr (requires(TypeBuilder<T>& builder) { T::Reflect(builder); }) {
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
    return info;
}

template <class T>
bool FieldCodec<Ref<T>>::Read(const Json& json, Ref<T>& out, ReadContext& context) {
    if (json.is_null()) {
        out = nullptr;
        return true;
    }
    Object* object = nullptr;
    if (!detail::ReadReference(json, object, context)) return false;
    // Counterpart of CollectIds, which writes a transform as its object's id: an id that resolves
    // to a scene object is swapped for that object's transform.
    if constexpr (std::is_same_v<T, Transform>) {
        if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) object = &sceneObject->GetTransform();
    }
    T* typed = dynamic_cast<T*>(object);
    // A null object is no error: an external destroyed since the copy resolves to null, and the
    // reference then reads as empty. Only a live object of the wrong type fails.
    if (object != nullptr && typed == nullptr) {
        return context.Fail(
            fmt::format("{} refers to a {}, not a {}", json.dump(), KindName(*object), DataTypeName(TypeName<T>())));
    }
    out = typed;
    return true;
}

}  // namespace engine
