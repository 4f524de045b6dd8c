#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// How deeply arrays and objects may nest in a JSON file the engine reads. Authored files use about ten
/// levels; the limit keeps every later walk over a document (copies, checks, writes) far from the end of the
/// stack.
inline constexpr int kMaxJsonNesting = 128;

/// The byte offset of the first bracket that opens a level deeper than `limit`, or none. Brackets inside
/// strings do not count.
std::optional<size_t> FindExcessNesting(std::string_view text, int limit = kMaxJsonNesting);

/// Parses a whole JSON document. On failure `out` is untouched and `error` says why and where: "not valid
/// JSON (byte 12): ...", "nested deeper than 128 levels (byte 4096)", or the parser's reason for a value it
/// cannot hold (a number beyond the range of a double).
template <class JsonType>
bool ParseJson(std::string_view text, JsonType& out, std::string& error) {
    if (const std::optional<size_t> byte = FindExcessNesting(text)) {
        error = "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels (byte " +
                std::to_string(*byte) + ")";
        return false;
    }
    try {
        out = JsonType::parse(text);
    } catch (const nlohmann::json::parse_error& failure) {
        error = "not valid JSON (byte " + std::to_string(failure.byte) + "): " + failure.what();
        return false;
    } catch (const nlohmann::json::exception& failure) {
        error = std::string("not readable JSON: ") + failure.what();
        return false;
    }
    return true;
}

}  // namespace engine
