#pragma once

#include <nlohmann/json.hpp>

namespace engine {

/// Authored data is JSON; member order is kept so that files written back read like the ones authored.
using Json = nlohmann::ordered_json;

}  // namespace engine
