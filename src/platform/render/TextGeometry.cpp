/*
 * Lays text out once, then appends coloured quads for the outline and the face to the caller's
 * list, which it does not clear.
 */
#include "platform/render/TextGeometry.h"

#include <array>

namespace engine {

void BuildTextGlyphs(const Font& font, std::string_view text, const TextStyle& style, std::vector<ColoredGlyph>& out) {
    std::vector<GlyphQuad> glyphs;
    font.Layout(text, style.size, style.anchor, glyphs);
    if (style.outlineWidth > 0) {
        // About 1/√2, so diagonal copies move as far as straight ones.
        constexpr float kDiagonal = 0.7071f;
        constexpr std::array<glm::vec2, 8> kOffsets = {
            glm::vec2{1, 0},  glm::vec2{-1, 0},  glm::vec2{0, 1},         glm::vec2{0, -1},
            glm::vec2{kDiagonal, kDiagonal}, glm::vec2{-kDiagonal, kDiagonal}, glm::vec2{kDiagonal, -kDiagonal},
            glm::vec2{-kDiagonal, -kDiagonal}};
        // A size of 0.5 with an outline of 0.06 shifts each copy by 0.03.
        const float width = style.outlineWidth * style.size;
        for (const glm::vec2 offset : kOffsets) {
            // Taken by value, so each offset starts from the unshifted layout.
            for (GlyphQuad quad : glyphs) {
                quad.min += offset * width;
                quad.max += offset * width;
                out.push_back({quad, style.outlineColor});
            }
        }
    }
    for (const GlyphQuad& quad : glyphs) out.push_back({quad, style.color});
}

}  // namespace engine
