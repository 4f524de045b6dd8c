#pragma once

#include "platform/data/FieldCodec.h"
#include "platform/object/AuthoredEvent.h"

namespace engine {

/// A value as data writes it for an event argument or a parameter default: nothing, a number, a whole number,
/// true/false or text. It keeps the kind it was written with; ConvertArgument fits it to what takes it.
struct AnimationValue {
    MethodArgument value;
};

/// `value` as the MethodArgument alternative `parameter` (what a MethodInfo takes): nothing becomes that
/// kind's zero, a whole number widens to a float. False when the kinds do not fit.
bool ConvertArgument(const MethodArgument& value, size_t parameter, MethodArgument& out);

/// The name of a MethodArgument alternative, for messages ("a float").
std::string_view ArgumentKindName(size_t parameter);

template <>
struct FieldCodec<AnimationValue> {
    static bool Read(const Json& json, AnimationValue& out, ReadContext& context);
    static Json Write(const AnimationValue& value, WriteContext& context);
};

}  // namespace engine
