#include "save/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/storage/Utf8.h"

namespace EntitySaveSystem::Util {
namespace {

/// A quote, a backslash or a control character, escaped.
void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    constexpr char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[c >> 4];
    out += hex[c & 0xF];
}

template <class T>
void AppendInteger(std::string& out, T value) {
    // The longest 64-bit integers, such as -9223372036854775808, take 20 characters, so the
    // conversion cannot run out of room and its error code is not checked.
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

/// The shortest text of a float is read back through a double, and for a few floats (7.038531e-26 is one) that
/// second rounding lands on a neighbour; those are written with the double's digits, which read back exactly.
char* FloatDigits(char* buffer, char* last, float value) {
    char* end = std::to_chars(buffer, last, value).ptr;
    double back = 0;
    std::from_chars(buffer, end, back);
    if (static_cast<float>(back) == value) return end;
    // Starts again at the front of the buffer, replacing the shorter digits.
    return std::to_chars(buffer, last, static_cast<double>(value)).ptr;
}

template <class T>
void AppendFinite(std::string& out, T value) {
    char buffer[32];
    char* end = nullptr;
    if constexpr (std::is_same_v<T, float>) {
        end = FloatDigits(buffer, buffer + sizeof buffer, value);
    } else {
        end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    }
    out.append(buffer, end);
    // A whole number such as 1 comes out of to_chars without a point and would read back as an
    // integer; 1e+20 already has its exponent and stays as it is.
    if (std::string_view(buffer, end).find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class T>
void AppendFloatingValue(std::string& out, T value) {
    if (std::isnan(value)) {
        AppendJsonString(out, kNaNText);
    } else if (std::isinf(value)) {
        AppendJsonString(out, value > 0 ? kInfinityText : kNegativeInfinityText);
    } else {
        AppendFinite(out, value);
    }
}

// Bytes from 0x80 up are not plain, so they leave the fast run and have their UTF-8 sequence
// checked.
bool IsPlain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    size_t at = 0;
    while (at < text.size()) {
        // Runs of plain characters, most of any key or id, go in one append.
        size_t plain = at;
        while (plain < text.size() && IsPlain(static_cast<unsigned char>(text[plain]))) ++plain;
        out.append(text.substr(at, plain - at));
        at = plain;
        if (at == text.size()) break;
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            AppendEscaped(out, byte);
            ++at;
            continue;
        }
        size_t invalidLength = 0;
        if (const size_t length = engine::Utf8SequenceLength(text, at, invalidLength); length > 0) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            out += engine::kUtf8ReplacementCharacter;
            // Skips the whole damaged stretch, so it yields one replacement character; the loop
            // ends only if this length is above zero.
            at += invalidLength;
        }
    }
    out += '"';
}

void AppendJsonValue(std::string& out, const SavedValue& value) {
    std::visit(
        [&out](const auto& held) {
            using T = std::remove_cvref_t<decltype(held)>;
            // bool needs its own branch, as std::to_chars has no usable overload for it.
            if constexpr (std::is_same_v<T, bool>) {
                out += held ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                AppendJsonString(out, held);
            } else if constexpr (std::is_floating_point_v<T>) {
                AppendFloatingValue(out, held);
            } else {
                AppendInteger(out, held);
            }
        },
        value);
}

}  // namespace EntitySaveSystem::Util
