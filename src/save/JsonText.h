#pragma once

#include <string>
#include <string_view>

#include "save/SavedValue.h"

namespace EntitySaveSystem::Util {

/// Appends `text` as a JSON string, escaped as the JSON serialiser escapes it. A byte that is not part of
/// well-formed UTF-8 becomes U+FFFD: the document must always read back, and a reader rejects such bytes.
void AppendJsonString(std::string& out, std::string_view text);

/// Appends a record value. Floats (32 and 64 bits) take the shortest form that reads back to the same value, always
/// with a decimal point or an exponent so that they read back as fractions (1 is written 1.0); NaN and the
/// infinities, which JSON cannot hold, are written as the strings "NaN", "Infinity" and "-Infinity".
void AppendJsonValue(std::string& out, const SavedValue& value);

}  // namespace EntitySaveSystem::Util
