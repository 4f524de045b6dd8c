#pragma once

namespace engine {

/// Registers the authored UI types, so that scene files can name them.
void RegisterUiTypes();

}  // namespace engine
