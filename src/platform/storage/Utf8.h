#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What a byte that is not part of well-formed UTF-8 is replaced with: U+FFFD.
inline constexpr std::string_view kUtf8ReplacementCharacter = "\xEF\xBF\xBD";

/// Length of the well-formed UTF-8 sequence starting at `text[at]`, or 0 with `invalidLength` set to how many bytes
/// one replacement character stands for (the maximal ill-formed prefix, as Unicode advises).
size_t Utf8SequenceLength(std::string_view text, size_t at, size_t& invalidLength);

/// The text with each ill-formed UTF-8 sequence replaced by U+FFFD, or nothing when it is well-formed
/// already. `replaced`, when given, receives how many replacement characters went in.
std::optional<std::string> RepairedUtf8(std::string_view text, size_t* replaced = nullptr);

}  // namespace engine
