#pragma once

#include <string>
#include <string_view>

#include "platform/render/Font.h"

namespace engine {

/// Writes `text` into `out` with line breaks at spaces so that no line is wider than `width` at `size`; a
/// word wider than that keeps a line of its own, and the text's own line breaks stay.
void WrapText(const Font& font, std::string_view text, float size, float width, std::string& out);

}  // namespace engine
