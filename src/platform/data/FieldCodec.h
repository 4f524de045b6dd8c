/*
 * Maps C++ field types to their Json form at compile time. Each FieldCodec specialisation has a
 * static Read and Write, and the container codecs call the codec of their element type, so nested
 * types compose without extra code. Work that does not depend on the template type is declared in
 * `detail` and shared. Read reports a problem through the ReadContext and returns false, after
 * which the target may be partly written unless that codec reads into a local first. The primary
 * template has no definition, so a field type without a codec does not compile.
 */
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/EnumReflection.h"
#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"
#include "platform/data/TypeInfo.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/Color.h"
#include "platform/object/Ref.h"
#include "platform/object/TypeName.h"

namespace engine {

/// The inclusive bounds of an authored number, as a field check (`TypeBuilder::Field` with a check).
template <class T>
    requires std::is_arithmetic_v<T>
struct FieldRange {
    // Must not be above `highest`, or no value passes.
    T lowest;
    T highest;

    // An empty string means the value is accepted. With bounds 0 and 10, 10 passes and 11 gives
    // "11 is outside the allowed range 0 to 10". A NaN fails both comparisons and is refused.
    std::string operator()(const T& value) const {
        if (value >= lowest && value <= highest) return {};
        return fmt::format("{} is outside the allowed range {} to {}", value, lowest, highest);
    }
};

/// Reads and writes one kind of authored value. Specialised below for every kind a field may hold.
template <class T>
struct FieldCodec;

/// Types with a field declaration that are not engine objects: plain nested records.
template <class T>
concept ReflectedRecord = !std::is_base_of_v<Object, T> && requires { &T::Reflect; };

namespace detail {
std::string_view JsonKind(const Json& json);
bool ReadFloat(const Json& json, double& out, ReadContext& context);
bool ReadFloats(const Json& json, float* out, size_t count, ReadContext& context);
Json WriteFloat(double value);
Json WriteFloats(const float* values, size_t count);
bool ReadReference(const Json& json, Object*& out, ReadContext& context);
bool ReadRecord(const TypeInfo& type, void* record, const Json& json, ReadContext& context);
Json WriteRecord(const TypeInfo& type, const void* record, WriteContext& context);
bool ReadAuthoredEvent(AuthoredEvent& event, const Json& json, ReadContext& context);
Json WriteAuthoredEvent(const AuthoredEvent& event, WriteContext& context);
std::string EnumNames(std::span<const std::string_view> names);
}  // namespace detail

// Kept apart from the integer codec, which excludes bool, so 0 and 1 are not taken for false and
// true.
template <>
struct FieldCodec<bool> {
    static bool Read(const Json& json, bool& out, ReadContext& context) {
        if (!json.is_boolean()) return context.Fail(fmt::format("expected true or false, found {}", detail::JsonKind(json)));
        out = json.get<bool>();
        return true;
    }
    static Json Write(bool value, WriteContext&) { return value; }
};

template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
struct FieldCodec<T> {
    static bool Read(const Json& json, T& out, ReadContext& context) {
        // The test is on how the Json stores the number, so 3.0 is refused although it is whole.
        if (!json.is_number_integer()) {
            return context.Fail(fmt::format("expected an integer, found {}", detail::JsonKind(json)));
        }
        // Parsed non-negative integers are stored as unsigned, but Json built in code from a
        // signed value can hold a non-negative number as signed, so both forms are tested.
        // Comparing in 64 bits before narrowing catches the overflow: for uint8_t, 300 is above
        // 255; for uint32_t, -1 is below 0. The `< 0` test keeps a negative value from being cast
        // to a huge unsigned one.
        const bool fits = json.is_number_unsigned()
                              ? json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                              : (json.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                 (json.get<int64_t>() < 0 ||
                                  static_cast<uint64_t>(json.get<int64_t>()) <=
                                      static_cast<uint64_t>(std::numeric_limits<T>::max())));
        if (!fits) return context.Fail(fmt::format("{} is out of range for this field", json.dump()));
        // Read in the form it is stored in; the check above guarantees that narrowing to T keeps
        // the value.
        out = json.is_number_unsigned() ? static_cast<T>(json.get<uint64_t>()) : static_cast<T>(json.get<int64_t>());
        return true;
    }
    static Json Write(T value, WriteContext&) { return value; }
};

template <class T>
    requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    // ReadFloat has already limited the value to float's range, so the cast cannot overflow. `out`
    // keeps its old value on failure.
    static bool Read(const Json& json, T& out, ReadContext& context) {
        double value;
        if (!detail::ReadFloat(json, value, context)) return false;
        out = static_cast<T>(value);
        return true;
    }
    static Json Write(T value, WriteContext&) { return detail::WriteFloat(value); }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& json, std::string& out, ReadContext& context) {
        if (!json.is_string()) return context.Fail(fmt::format("expected a string, found {}", detail::JsonKind(json)));
        out = json.get<std::string>();
        return true;
    }
    static Json Write(const std::string& value, WriteContext&) { return value; }
};

/// Enumerations by member name; enumerations declared as flags take a list of names.
template <ReflectedEnum E>
struct FieldCodec<E> {
    // An enumeration counts as flags when its EnumReflection has a member called `flags`; the
    // presence of that member decides, not its value.
    static constexpr bool kFlags = requires { EnumReflection<E>::flags; };
    using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;

    static bool Read(const Json& json, E& out, ReadContext& context) {
        if constexpr (kFlags) {
            if (json.is_array()) {
                // Names are combined with or, so a repeated name changes nothing and an empty list
                // gives 0. `out` is set once every name has been resolved.
                Bits bits = 0;
                for (size_t i = 0; i < json.size(); ++i) {
                    ReadContext::Scope scope(context, i);
                    E member;
                    if (!ReadName(json[i], member, context)) return false;
                    bits |= static_cast<Bits>(member);
                }
                out = static_cast<E>(bits);
                return true;
            }
        }
        // Also reached by a flags enumeration whose Json is not a list, so a single flag may be
        // given as a bare name.
        return ReadName(json, out, context);
    }
    static Json Write(E value, WriteContext&) {
        if constexpr (kFlags) {
            Json names = Json::array();
            const Bits bits = static_cast<Bits>(value);
            for (const auto& member : EnumReflection<E>::members) {
                const Bits memberBits = static_cast<Bits>(member.value);
                // Members that are zero or combine several bits are skipped, so a combination is
                // not listed beside its parts: with A = 1, B = 2 and AB = 3, the value 3 is
                // written as ["A", "B"], which reads back as 3.
                if (memberBits != 0 && (bits & memberBits) == memberBits && std::has_single_bit(memberBits)) {
                    names.push_back(std::string(member.name));
                }
            }
            return names;
        } else {
            return std::string(EnumName(value));
        }
    }

private:
    // Shared by single values and the entries of a flags list. The name must match a declared one
    // exactly, including case.
    static bool ReadName(const Json& json, E& out, ReadContext& context) {
        if (!json.is_string()) {
            return context.Fail(fmt::format("expected the name of a {} member, found {}", TypeName<E>(),
                                            detail::JsonKind(json)));
        }
        const auto name = json.get<std::string>();
        if (auto value = EnumFromName<E>(name)) {
            out = *value;
            return true;
        }
        // Collected on the failure path alone, so that the error can list the names that would
        // have been accepted.
        std::vector<std::string_view> names;
        for (const auto& member : EnumReflection<E>::members) names.push_back(member.name);
        return context.Fail(fmt::format("'{}' is not a member of {} ({})", name, TypeName<E>(), detail::EnumNames(names)));
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;
    static bool Read(const Json& json, Vec& out, ReadContext& context) {
        // Passes the vector's components as N consecutive floats, so they are written in place and
        // a failure can leave the first ones changed.
        return detail::ReadFloats(json, &out[0], N, context);
    }
    static Json Write(const Vec& value, WriteContext&) { return detail::WriteFloats(&value[0], N); }
};

/// Rotations as Euler angles in degrees [x, y, z], or as a quaternion {"x", "y", "z", "w"}.
template <>
struct FieldCodec<glm::quat> {
    static bool Read(const Json& json, glm::quat& out, ReadContext& context);
    static Json Write(const glm::quat& value, WriteContext&);
};

/// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& json, Color& out, ReadContext& context);
    static Json Write(const Color& value, WriteContext&);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& json, std::vector<T>& out, ReadContext& context) {
        if (!json.is_array()) return context.Fail(fmt::format("expected a list, found {}", detail::JsonKind(json)));
        // Filling a new vector means that a successful read replaces the old items instead of
        // adding to them, and a failed one leaves `out` as it was.
        std::vector<T> items(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            ReadContext::Scope scope(context, i);
            // Read into a separate item because the elements of a std::vector<bool> are proxies
            // that cannot be passed as bool&. T has to be default constructible.
            T item{};
            if (!FieldCodec<T>::Read(json[i], item, context)) return false;
            items[i] = std::move(item);
        }
        out = std::move(items);
        return true;
    }
    static Json Write(const std::vector<T>& values, WriteContext& context) {
        Json list = Json::array();
        for (const T& value : values) list.push_back(FieldCodec<T>::Write(value, context));
        return list;
    }
};

/// An optional value: null when absent.
template <class T>
struct FieldCodec<std::optional<T>> {
    static bool Read(const Json& json, std::optional<T>& out, ReadContext& context) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        // Starts from a fresh T, not from the value held now, so a record that leaves out fields
        // gets their defaults here.
        T value{};
        if (!FieldCodec<T>::Read(json, value, context)) return false;
        out = std::move(value);
        return true;
    }
    static Json Write(const std::optional<T>& value, WriteContext& context) {
        return value ? FieldCodec<T>::Write(*value, context) : Json(nullptr);
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static bool Read(const Json& json, std::array<T, N>& out, ReadContext& context) {
        if (!json.is_array() || json.size() != N) {
            return context.Fail(fmt::format("expected a list of {} items, found {}", N, detail::JsonKind(json)));
        }
        for (size_t i = 0; i < N; ++i) {
            ReadContext::Scope scope(context, i);
            // Unlike the vector codec this reads into the existing elements: a failure leaves
            // earlier ones changed, and a record element keeps the fields its Json leaves out.
            if (!FieldCodec<T>::Read(json[i], out[i], context)) return false;
        }
        return true;
    }
    static Json Write(const std::array<T, N>& values, WriteContext& context) {
        Json list = Json::array();
        for (const T& value : values) list.push_back(FieldCodec<T>::Write(value, context));
        return list;
    }
};

/// References: null, the id of an object or component in the same file, or an asset path.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& json, Ref<T>& out, ReadContext& context);
    static Json Write(const Ref<T>& value, WriteContext& context) {
        const Object* object = nullptr;
        // T may be an interface that does not derive from Object. The dynamic_cast then finds the
        // Object of the same instance, and gives null when there is none, which is written as
        // null.
        if constexpr (std::is_base_of_v<Object, T>) {
            object = value.Get();
        } else {
            object = dynamic_cast<const Object*>(value.Get());
        }
        return object == nullptr ? Json(nullptr) : context.encodeReference(object);
    }
};

template <ReflectedRecord T>
struct FieldCodec<T> {
    static bool Read(const Json& json, T& out, ReadContext& context) {
        // The type description is obtained through Add at the point of use, so a nested record
        // needs no separate registration step before it is read or written.
        return detail::ReadRecord(TypeRegistry::Global().Add<T>(), &out, json, context);
    }
    static Json Write(const T& value, WriteContext& context) {
        return detail::WriteRecord(TypeRegistry::Global().Add<T>(), &value, context);
    }
};

/// A value kept in a wrapper that notices assignments (to look at its owner again): read and written as the value
/// it holds, and assigned once the whole value is read.
template <class W>
concept AssignedValue = requires(W& wrapper, const W& held) {
    // A wrapper has to name its ValueType, cast to a const reference to it (used by Write) and
    // accept an assignment from it (used by Read).
    typename W::ValueType;
    { static_cast<const typename W::ValueType&>(held) };
    wrapper = std::declval<typename W::ValueType>();
};

template <AssignedValue W>
struct FieldCodec<W> {
    using Value = typename W::ValueType;
    static bool Read(const Json& json, W& out, ReadContext& context) {
        // Begins with a copy of the held value, so fields of a record that the Json leaves out
        // keep their present values.
        Value value = out;
        if (!FieldCodec<Value>::Read(json, value, context)) return false;
        // The single assignment is what the wrapper notices. A failed read returns before it, so
        // the owner is not alerted to a half-read value.
        out = std::move(value);
        return true;
    }
    static Json Write(const W& value, WriteContext& context) {
        return FieldCodec<Value>::Write(static_cast<const Value&>(value), context);
    }
};

template <>
struct FieldCodec<AuthoredEvent> {
    static bool Read(const Json& json, AuthoredEvent& out, ReadContext& context) {
        return detail::ReadAuthoredEvent(out, json, context);
    }
    static Json Write(const AuthoredEvent& value, WriteContext& context) {
        return detail::WriteAuthoredEvent(value, context);
    }
};

}  // namespace engine
