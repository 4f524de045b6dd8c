#pragma once

#include <string>

namespace EntitySaveSystem::Util {

/// A new random (version 4) GUID in its 36-character text form: lower-case hexadecimal in groups of 8-4-4-4-12.
std::string NewGuid();

}  // namespace EntitySaveSystem::Util
