#pragma once

#include <string_view>
#include <vector>

#include "platform/object/Color.h"
#include "platform/render/Font.h"

namespace engine {

struct ColoredGlyph {
    GlyphQuad quad;
    Color color;
};

/// How a run of text looks, wherever it is drawn.
struct TextStyle {
    float size = 32;
    Color color{1, 1, 1, 1};
    TextAnchor anchor = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Regular;
    /// Outline width as a fraction of the size; 0 draws none.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
};

/// The glyphs of `text` laid out as Font::Layout does, outline copies first (eight offsets) so that the face
/// is drawn over them.
void BuildTextGlyphs(const Font& font, std::string_view text, const TextStyle& style, std::vector<ColoredGlyph>& out);

}  // namespace engine
