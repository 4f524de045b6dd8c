/*
 * Fits dynamically typed values to the kind a receiver takes, and moves such values to and from
 * JSON. Reading keeps the kind the JSON was written in; fitting it to the wanted kind is a
 * separate step in ConvertArgument, which neither narrows numbers nor parses text.
 */
#include "platform/anim/AnimationValue.h"

#include <array>

namespace engine {

bool ConvertArgument(const MethodArgument& value, size_t parameter, MethodArgument& out) {
    // Entries follow the order of the MethodArgument alternatives, since a kind is a variant index
    // and selects its zero here. ArgumentKindName relies on the same order.
    static const std::array<MethodArgument, std::variant_size_v<MethodArgument>> kZeros{
        std::monostate{}, 0.0f, 0, false, std::string(), Ref<Object>()};
    if (parameter >= kZeros.size()) return false;
    if (value.index() == parameter) {
        out = value;
    } else if (value.index() == 0) {
        out = kZeros[parameter];
    } else if (const int* whole = std::get_if<int>(&value); whole != nullptr && parameter == 1) {
        // The one conversion between two non-empty kinds: int 3 for kind 1 becomes 3.0f, while 3.5
        // for kind 2 is refused.
        out = static_cast<float>(*whole);
    } else {
        return false;
    }
    return true;
}

std::string_view ArgumentKindName(size_t parameter) {
    static constexpr std::array<std::string_view, 6> kNames{"nothing", "a float",  "an int",
                                                            "a bool",  "a string", "an object"};
    return parameter < kNames.size() ? kNames[parameter] : "something else";
}

bool FieldCodec<AnimationValue>::Read(const Json& json, AnimationValue& out, ReadContext& context) {
    if (json.is_null()) {
        out.value = std::monostate{};
    } else if (json.is_boolean()) {
        out.value = json.get<bool>();
    } else if (json.is_number_integer()) {
        // Integers are tested before is_number, which accepts them too: 2 is kept as an int and
        // 2.0 as a float.
        int whole = 0;
        if (!FieldCodec<int>::Read(json, whole, context)) return false;
        out.value = whole;
    } else if (json.is_number()) {
        float number = 0;
        if (!FieldCodec<float>::Read(json, number, context)) return false;
        out.value = number;
    } else if (json.is_string()) {
        out.value = json.get<std::string>();
    } else {
        return context.Fail(
            fmt::format("expected a number, true/false, a string or null, found {}", detail::JsonKind(json)));
    }
    return true;
}

Json FieldCodec<AnimationValue>::Write(const AnimationValue& value, WriteContext& context) {
    return std::visit(
        [&](const auto& held) -> Json {
            using V = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else {
                return FieldCodec<V>::Write(held, context);
            }
        },
        value.value);
}

}  // namespace engine
