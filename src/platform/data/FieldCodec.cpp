/*
 * Turns Json into field values and back for the shapes whose handling needs no template: numbers,
 * references, records, authored events, rotations and colours. A record is read by looking up each
 * Json key among the type's fields and calling that field's read function, which may come back
 * here for nested values. Failures go through the ReadContext, whose Fail returns false so that it
 * can be returned directly, while Scope objects track the position inside the Json for the length
 * of a block. The write functions report no errors and use the WriteContext for encoding
 * references.
 */
#include "platform/data/FieldCodec.h"

#include <charconv>

#include "platform/data/TypeBuilder.h"

namespace engine {
namespace detail {

// Gives the phrase that completes "expected ..., found ...". Both integer storage kinds share one
// wording, so 5 and -5 are each "an integer".
std::string_view JsonKind(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

// Integers are accepted too, which WriteFloat relies on when it stores 2.0 as 2. `out` is already
// assigned when the range check fails, so a caller must not use it after false.
bool ReadFloat(const Json& json, double& out, ReadContext& context) {
    if (!json.is_number()) return context.Fail(fmt::format("expected a number, found {}", JsonKind(json)));
    out = json.get<double>();
    // The limit is float's even when the field is a double: 1e39 is finite as a double but above
    // float's largest value, about 3.4e38, so it is refused.
    if (!std::isfinite(out) || std::abs(out) > std::numeric_limits<float>::max()) {
        return context.Fail(fmt::format("{} is out of range for a number field", json.dump()));
    }
    return true;
}

// The length must match exactly; nothing is padded or cut. Values go straight into `out`, so with
// [1, "a", 3] the first entry is already overwritten when the second fails.
bool ReadFloats(const Json& json, float* out, size_t count, ReadContext& context) {
    if (!json.is_array() || json.size() != count) {
        return context.Fail(fmt::format("expected a list of {} numbers, found {}", count, JsonKind(json)));
    }
    for (size_t i = 0; i < count; ++i) {
        ReadContext::Scope scope(context, i);
        double value;
        if (!ReadFloat(json[i], value, context)) return false;
        out[i] = static_cast<float>(value);
    }
    return true;
}

Json WriteFloat(double value) {
    // Whole values stay whole numbers in the file; others keep the float's shortest round-trip text.
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15) {
        // The 1e15 limit keeps this cast well inside int64_t. 3.0 is stored as 3, while 0.25 falls
        // through to the line below.
        return static_cast<int64_t>(value);
    }
    return static_cast<double>(static_cast<float>(value));
}

Json WriteFloats(const float* values, size_t count) {
    Json list = Json::array();
    for (size_t i = 0; i < count; ++i) list.push_back(WriteFloat(values[i]));
    return list;
}

// Takes an integer id, an asset path or {"external": n}. Null is not handled here, so a caller
// that allows it must test for it first, as ReadAuthoredEvent does. An id that resolves to nothing
// is an error, but an external can succeed with `out` null when the outside object is gone.
bool ReadReference(const Json& json, Object*& out, ReadContext& context) {
    if (json.is_number_integer()) {
        const auto id = json.get<int64_t>();
        out = context.ResolveId(id);
        if (out == nullptr) return context.Fail(fmt::format("dangling reference: nothing has id {}", id));
        return true;
    }
    if (json.is_string()) {
        out = context.LoadAsset(json.get<std::string>());
        return out != nullptr;
    }
    // `contains` has to come before the const operator[], which must not be used with a missing
    // key. Objects with further members and negative indexes fall through to the error.
    if (json.is_object() && json.size() == 1 && json.contains("external") && json["external"].is_number_unsigned()) {
        return context.ResolveExternal(json["external"].get<size_t>(), out);
    }
    return context.Fail(fmt::format("expected null, an id or an asset path, found {}", JsonKind(json)));
}

// Walks the Json rather than the field list: a field the Json leaves out keeps the value the
// record already had, and a key without a field is an error. Fields are set in place, so a failure
// leaves earlier ones changed. `record` carries no type of its own and must point to an instance
// of what `type` describes.
bool ReadRecord(const TypeInfo& type, void* record, const Json& json, ReadContext& context) {
    if (!json.is_object()) {
        return context.Fail(fmt::format("expected an object with the fields of {}, found {}", type.name, JsonKind(json)));
    }
    for (const auto& [name, value] : json.items()) {
        ReadContext::Scope scope(context, name);
        const FieldInfo* field = type.FindField(name);
        if (field == nullptr) return context.Fail(fmt::format("{} has no field '{}'", type.name, name));
        if (!field->read(record, value, context)) return false;
    }
    return true;
}

Json WriteRecord(const TypeInfo& type, const void* record, WriteContext& context) {
    Json fields = Json::object();
    for (const FieldInfo& field : type.fields) fields[field.name] = field.write(record, context);
    return fields;
}

namespace {

// A missing argument is left empty: the call then takes the argument the event is raised with.
bool ReadArgument(const Json& json, size_t parameter, MethodArgument& out, ReadContext& context) {
    // Tested before the switch, so an explicit null is accepted even for a method that takes no
    // argument.
    if (json.is_null()) return true;
    // The method's parameter kind decides the stored type, not the look of the Json: 3 becomes a
    // float for kind 1 and an int for kind 2. Kinds above 4 are read as object references.
    switch (parameter) {
        case 0: return context.Fail("this method takes no argument");
        case 1: {
            float value = 0;
            if (!FieldCodec<float>::Read(json, value, context)) return false;
            out = value;
            return true;
        }
        case 2: {
            int value = 0;
            if (!FieldCodec<int>::Read(json, value, context)) return false;
            out = value;
            return true;
        }
        case 3: {
            bool value = false;
            if (!FieldCodec<bool>::Read(json, value, context)) return false;
            out = value;
            return true;
        }
        case 4: {
            std::string value;
            if (!FieldCodec<std::string>::Read(json, value, context)) return false;
            out = std::move(value);
            return true;
        }
        default: {
            Ref<Object> value;
            if (!FieldCodec<Ref<Object>>::Read(json, value, context)) return false;
            out = value;
            return true;
        }
    }
}

// The alternative the argument holds picks the codec. An empty argument gives null, which
// ReadArgument turns back into an empty one.
Json WriteArgument(const MethodArgument& argument, WriteContext& context) {
    return std::visit(
        [&](const auto& value) -> Json {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else {
                return FieldCodec<V>::Write(value, context);
            }
        },
        argument);
}

}  // namespace

// An authored event is a list of calls: [{"target": id, "method": "Name", "argument": value}].
bool ReadAuthoredEvent(AuthoredEvent& event, const Json& json, ReadContext& context) {
    if (!json.is_array()) return context.Fail(fmt::format("expected a list of calls, found {}", JsonKind(json)));
    // Calls are collected here and handed to `event` after the whole list has been read, so an
    // error in a later call leaves `event` untouched.
    AuthoredEvent read;
    for (size_t i = 0; i < json.size(); ++i) {
        ReadContext::Scope call(context, i);
        const Json& entry = json[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method")) {
            return context.Fail("a call needs a \"target\" and a \"method\"");
        }
        // Without this check a misspelt "argument" would go unnoticed and the call would be raised
        // with a different value than the one authored.
        for (const auto& [key, value] : entry.items()) {
            if (key != "target" && key != "method" && key != "argument") {
                ReadContext::Scope member(context, key);
                return context.Fail(fmt::format("unknown member '{}' of a call", key));
            }
        }
        AuthoredEvent::Binding binding;
        {
            // Checked ahead of the target, so a method that is not a string is an error even in a
            // call that is dropped below. The block ends the scope before the target is read.
            ReadContext::Scope method(context, "method");
            if (!entry["method"].is_string()) return context.Fail("expected the name of a method");
        }
        {
            ReadContext::Scope target(context, "target");
            Object* object = nullptr;
            // A copy names a target that went away after the original was made as null or as a gone outside
            // object: that call is dropped, as a binding to a gone target is skipped when raised.
            if (entry["target"].is_null()) continue;
            if (!ReadReference(entry["target"], object, context)) return false;
            if (object == nullptr) continue;
            binding.target = object;
        }
        {
            ReadContext::Scope method(context, "method");
            const auto name = entry["method"].get<std::string>();
            // The Json names just the method, so it is looked up on the target object's own type.
            // A target without a registered type ends in the same error, worded with "the target".
            const TypeInfo* type = TypeRegistry::Global().Of(*binding.target.Get());
            binding.method = type != nullptr ? type->FindMethod(name) : nullptr;
            if (binding.method == nullptr) {
                return context.Fail(
                    fmt::format("{} has no method '{}'", type != nullptr ? type->name : "the target", name));
            }
        }
        ReadContext::Scope argument(context, "argument");
        // Stands in for an absent "argument", since the const operator[] must not be asked for a
        // missing key.
        const Json none;
        if (!ReadArgument(entry.contains("argument") ? entry["argument"] : none, binding.method->parameter,
                          binding.argument, context)) {
            return false;
        }
        read.AddBinding(std::move(binding));
    }
    for (const auto& binding : read.Bindings()) event.AddBinding(binding);
    return true;
}

// A binding whose target is gone is written with a null target, and ReadAuthoredEvent drops such a
// call when the data is read back.
Json WriteAuthoredEvent(const AuthoredEvent& event, WriteContext& context) {
    Json calls = Json::array();
    for (const AuthoredEvent::Binding& binding : event.Bindings()) {
        Json call = Json::object();
        call["target"] = binding.target ? context.encodeReference(binding.target.Get()) : Json(nullptr);
        call["method"] = binding.method != nullptr ? binding.method->name : "";
        // Index 0 is the empty argument. Leaving the key out reads back as empty again.
        if (binding.argument.index() != 0) call["argument"] = WriteArgument(binding.argument, context);
        calls.push_back(std::move(call));
    }
    return calls;
}

std::string EnumNames(std::span<const std::string_view> names) {
    std::string joined;
    for (std::string_view name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

}  // namespace detail

// An object is read as a quaternion; anything else must be a list of three angles. `out` is
// assigned at the end of either path, so a failure leaves it as it was.
bool FieldCodec<glm::quat>::Read(const Json& json, glm::quat& out, ReadContext& context) {
    if (json.is_object()) {
        float xyzw[4];
        const char* names[] = {"x", "y", "z", "w"};
        for (size_t i = 0; i < 4; ++i) {
            if (!json.contains(names[i])) return context.Fail("a quaternion needs \"x\", \"y\", \"z\" and \"w\"");
            ReadContext::Scope scope(context, names[i]);
            double value;
            if (!detail::ReadFloat(json[names[i]], value, context)) return false;
            xyzw[i] = static_cast<float>(value);
        }
        // All four names were found above, so a different size means there are extra members.
        if (json.size() != 4) return context.Fail("a quaternion has only \"x\", \"y\", \"z\" and \"w\"");
        // The glm constructor takes w first, while the array holds x, y, z, w.
        const glm::quat q(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
        const float length = glm::length(q);
        // Also guards the division by `length` below.
        if (length < 1e-6f) return context.Fail("a quaternion of length 0 is not a rotation");
        // Unit quaternions are kept bit for bit so that written data reads back the same.
        out = std::abs(length - 1) < 1e-6f ? q : q / length;
        return true;
    }
    glm::vec3 degrees;
    if (!detail::ReadFloats(json, &degrees[0], 3, context)) return false;
    const glm::vec3 r = glm::radians(degrees);
    // Applied to a vector, this product turns about z first, then x, then y. Another order would
    // change authored rotations that use more than one angle; [0, 90, 0] is a plain quarter turn
    // about y.
    out = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
          glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return true;
}

Json FieldCodec<glm::quat>::Write(const glm::quat& value, WriteContext&) {
    return Json{{"x", detail::WriteFloat(value.x)}, {"y", detail::WriteFloat(value.y)},
                {"z", detail::WriteFloat(value.z)}, {"w", detail::WriteFloat(value.w)}};
}

bool FieldCodec<Color>::Read(const Json& json, Color& out, ReadContext& context) {
    if (json.is_string()) {
        const auto text = json.get<std::string>();
        const bool shaped = text.size() == 7 || text.size() == 9;
        uint32_t packed = 0;
        // The parse starts after the first character, which is compared with '#' below; the min
        // keeps the start inside an empty string. Parsing has to reach the end of the text, so
        // "#12345G" is refused.
        const auto parsed = std::from_chars(text.data() + std::min<size_t>(1, text.size()), text.data() + text.size(),
                                            packed, 16);
        if (!shaped || text[0] != '#' || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
            return context.Fail(fmt::format("'{}' is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")", text));
        }
        // Six digits carry no alpha, so opaque is appended: "#FF8000" goes from 0xFF8000 to
        // 0xFF8000FF, giving r 1, g 128/255 (about 0.502), b 0 and a 1.
        if (text.size() == 7) packed = (packed << 8) | 0xFF;
        out = {static_cast<float>((packed >> 24) & 0xFF) / 255.0f, static_cast<float>((packed >> 16) & 0xFF) / 255.0f,
               static_cast<float>((packed >> 8) & 0xFF) / 255.0f, static_cast<float>(packed & 0xFF) / 255.0f};
        return true;
    }
    float rgba[4] = {1, 1, 1, 1};
    // A list of three leaves alpha at the 1 set above. Other input is held to four, so the error
    // for a wrong length speaks of 4 numbers.
    const size_t count = json.is_array() && json.size() == 3 ? 3 : 4;
    if (!detail::ReadFloats(json, rgba, count, context)) return false;
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

// Writes four numbers whatever form the colour was read from, which avoids rounding components to
// steps of 1/255.
Json FieldCodec<Color>::Write(const Color& value, WriteContext&) {
    const float rgba[4] = {value.r, value.g, value.b, value.a};
    return detail::WriteFloats(rgba, 4);
}

}  // namespace engine
