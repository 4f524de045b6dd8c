#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace EntitySaveSystem {

/// A value inside a record: what listeners write (32-bit integers and floats, booleans, strings) and what the JSON
/// reader gives back (64-bit integers, 64-bit floats).
using SavedValue = std::variant<bool, int32_t, int64_t, uint64_t, float, double, std::string>;

/// The types a record stores and reads directly.
template <class T>
concept SavedScalar = std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                      std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::string>;

namespace Util {

/// JSON has no NaN or infinities: such floats are written as these strings, which read back as the float.
inline constexpr std::string_view kNaNText = "NaN";
inline constexpr std::string_view kInfinityText = "Infinity";
inline constexpr std::string_view kNegativeInfinityText = "-Infinity";

template <class T>
concept SavedNumber = SavedScalar<T> && std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

/// Rounds to the nearest integer, halves to even, as the save format has always read fractions into integers.
inline double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0);
    return up ? below + 1.0 : below;
}

template <SavedNumber T, SavedNumber S>
std::optional<T> ConvertNumber(S value) {
    if constexpr (std::is_integral_v<T> && std::is_integral_v<S>) {
        if (!std::in_range<T>(value)) return std::nullopt;
        return static_cast<T>(value);
    } else if constexpr (std::is_integral_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
        const double rounded = RoundHalfToEven(static_cast<double>(value));
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);  // one past the largest T
        const double lowest = std::is_signed_v<T> ? -limit : 0.0;
        if (rounded < lowest || rounded >= limit) return std::nullopt;
        return static_cast<T>(rounded);
    } else if constexpr (std::is_floating_point_v<S> && sizeof(T) < sizeof(S)) {
        // Rounding to nearest overflows only from half a step past the largest float on (that tie goes to
        // infinity, the even neighbour); closer in, the largest float is the nearest one. The cast itself
        // would be undefined beyond the largest float.
        constexpr T largest = std::numeric_limits<T>::max();
        const S overflow =
            static_cast<S>(largest) + (static_cast<S>(largest) - std::nextafter(largest, T{0})) / 2;
        if (std::isfinite(value) && std::fabs(value) > static_cast<S>(largest)) {
            if (std::fabs(value) < overflow) return value > 0 ? largest : -largest;
            return value > 0 ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity();
        }
        return static_cast<T>(value);
    } else {
        return static_cast<T>(value);
    }
}

template <class T>
std::optional<T> NonFiniteFromText(std::string_view text) {
    if (text == kNaNText) return std::numeric_limits<T>::quiet_NaN();
    if (text == kInfinityText) return std::numeric_limits<T>::infinity();
    if (text == kNegativeInfinityText) return -std::numeric_limits<T>::infinity();
    return std::nullopt;
}

/// The stored value as a T: the value itself when it already is one; numbers convert to other number types
/// (integers within range, fractions to integers by rounding halves to even, doubles to the nearest float); the
/// texts of NaN and the infinities convert to floats. Anything else gives none.
template <SavedScalar T>
std::optional<T> ConvertSavedValue(const SavedValue& stored) {
    return std::visit(
        [](const auto& value) -> std::optional<T> {
            using S = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<S, T>) {
                return value;
            } else if constexpr (SavedNumber<T> && SavedNumber<S>) {
                return ConvertNumber<T>(value);
            } else if constexpr (std::is_floating_point_v<T> && std::is_same_v<S, std::string>) {
                return NonFiniteFromText<T>(value);
            } else {
                return std::nullopt;
            }
        },
        stored);
}

/// The name of the stored kind, for messages.
inline std::string_view KindOf(const SavedValue& value) {
    constexpr std::string_view names[] = {"a boolean",        "a 32-bit integer", "a 64-bit integer", "an unsigned integer",
                                          "a 32-bit float", "a 64-bit float",   "a string"};
    return names[value.index()];
}

}  // namespace Util
}  // namespace EntitySaveSystem
