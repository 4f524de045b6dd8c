#include "save/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace EntitySaveSystem::Util {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

/// Length of the well-formed UTF-8 sequence at `text[at]`, or 0 with `invalidLength` set to the bytes that one
/// replacement character stands for (the maximal ill-formed prefix, as Unicode advises).
size_t SequenceLength(std::string_view text, size_t at, size_t& invalidLength) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte; later ones are always 80..BF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        invalidLength = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const bool inRange = at + i < text.size() && byte(at + i) >= (i == 1 ? low : 0x80) &&
                             byte(at + i) <= (i == 1 ? high : 0xBF);
        if (!inRange) {
            invalidLength = i;
            return 0;
        }
    }
    return length;
}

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
        if (const size_t length = SequenceLength(text, at, invalidLength); length > 0) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            out += kReplacementCharacter;
            at += invalidLength;
        }
    }
    out += '"';
}

void AppendJsonValue(std::string& out, const SavedValue& value) {
    std::visit(
        [&out](const auto& held) {
            using T = std::remove_cvref_t<decltype(held)>;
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
