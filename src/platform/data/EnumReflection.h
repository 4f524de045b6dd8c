#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

/// Declares the members of an enumeration, in declaration order, so that data can name them and flag helpers can
/// list them. Specialise next to the enumeration:
///
///     template <> struct engine::EnumReflection<Color> {
///         static constexpr std::array members{engine::EnumMember<Color>{Color::Red, "Red"}, ...};
///     };
template <class E>
struct EnumReflection;

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires { EnumReflection<E>::members; };

template <ReflectedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& member : EnumReflection<E>::members) {
        if (member.name == name) return member.value;
    }
    return std::nullopt;
}

/// The declared name of a value, or empty when the value is not a declared member.
template <ReflectedEnum E>
std::string_view EnumName(E value) {
    for (const auto& member : EnumReflection<E>::members) {
        if (member.value == value) return member.name;
    }
    return {};
}

}  // namespace engine
