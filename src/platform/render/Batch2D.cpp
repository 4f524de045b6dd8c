/*
 * Turns rectangles, images and text into shared vertex and index lists, plus ranges that tell
 * which run of indices uses which texture or font. Shapes are appended in call order and pile up
 * until Clear. Quads and radial fans both end in AddTriangle, the one place where ranges are
 * opened and extended.
 */
#include "platform/render/Batch2D.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

void Batch2D::DrawRect(const Rect& rect, Color color) { DrawImage(rect, nullptr, color); }

void Batch2D::DrawImage(const Rect& rect, const Texture* texture, Color tint, ImageFill fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const BatchSource source{texture, nullptr};
    switch (fill.method) {
        // Position and texture coordinates are cut by the same amount, so the image is cropped,
        // not squeezed: 0.25 of a rectangle 200 wide draws 50 units with the first quarter of the
        // texture.
        case FillMethod::Horizontal:
            AddQuad(source, rect.Min(), {rect.x + rect.width * amount, rect.y + rect.height}, {0, 0}, {amount, 1},
                    tint);
            break;
        case FillMethod::Vertical:
            AddQuad(source, rect.Min(), {rect.x + rect.width, rect.y + rect.height * amount}, {0, 0}, {1, amount},
                    tint);
            break;
        case FillMethod::Radial360:
            AddRadial(source, rect, tint, amount);
            break;
    }
}

void Batch2D::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    const Font* font = Font::Get(style.fontStyle);
    if (font == nullptr || text.empty()) return;
    std::vector<ColoredGlyph> glyphs;
    BuildTextGlyphs(*font, text, style, glyphs);
    // The anchor picks a point in the box and the glyph quads are offset from it; nothing here
    // clips text to the box.
    const glm::vec2 at(box.x + box.width * AnchorX(style.anchor), box.y + box.height * AnchorY(style.anchor));
    for (const ColoredGlyph& glyph : glyphs) {
        AddQuad({nullptr, font}, at + glyph.quad.min, at + glyph.quad.max, glyph.quad.uvMin, glyph.quad.uvMax,
                glyph.color);
    }
}

glm::vec2 Batch2D::MeasureText(std::string_view text, const TextStyle& style) {
    const Font* font = Font::Get(style.fontStyle);
    return font != nullptr ? font->Measure(text, style.size) : glm::vec2(0);
}

void Batch2D::Clear() {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
}

void Batch2D::AddTriangle(const BatchSource& source, uint32_t a, uint32_t b, uint32_t c) {
    // Only the last range can grow, which preserves draw order. It is opened before the indices
    // are appended so that its start is right: after two quads of one source, the next source
    // starts at 12.
    if (ranges_.empty() || !(ranges_.back().source == source)) {
        ranges_.push_back({source, static_cast<uint32_t>(indices_.size()), 0});
    }
    indices_.insert(indices_.end(), {a, b, c});
    ranges_.back().indexCount += 3;
}

void Batch2D::AddQuad(const BatchSource& source, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      Color color) {
    const uint32_t a = AddVertex(min, uvMin, color);
    const uint32_t b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
    const uint32_t c = AddVertex(max, uvMax, color);
    const uint32_t d = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
    // Both triangles share the diagonal from a to c and go round the same way, so their winding
    // matches.
    AddTriangle(source, a, b, c);
    AddTriangle(source, a, c, d);
}

// A fan from the centre through points on the rectangle's edge. The corners are among the points, so every
// piece of the fan ends on a single edge and the filled part keeps the rectangle's exact outline.
void Batch2D::AddRadial(const BatchSource& source, const Rect& rect, Color color, float amount) {
    const glm::vec2 half(rect.width * 0.5f, rect.height * 0.5f);
    // An empty rectangle would make edgeVertex divide by zero.
    if (half.x <= 0 || half.y <= 0) return;
    const glm::vec2 center = rect.Center();
    // Angle 0 points along +y and angles grow towards +x. Dividing by the larger ratio stretches
    // the direction to the nearest edge: with half (2, 1), direction (1, 0) has ratio 0.5 and
    // lands on (2, 0).
    auto edgeVertex = [&](float angle) {
        const glm::vec2 direction(std::sin(angle), std::cos(angle));
        const glm::vec2 point = direction / std::max(std::abs(direction.x) / half.x, std::abs(direction.y) / half.y);
        return AddVertex(center + point, (point / half) * 0.5f + 0.5f, color);
    };
    const float corner = std::atan2(half.x, half.y);
    const float pi = glm::pi<float>();
    const float end = amount * glm::two_pi<float>();
    const uint32_t hub = AddVertex(center, {0.5f, 0.5f}, color);
    uint32_t previous = edgeVertex(0);
    // For a square with amount 0.25, end is pi/2: the first triangle reaches the corner at pi/4,
    // the second is cut from 3pi/4 to pi/2, and the loop stops.
    for (const float angle : {corner, pi - corner, pi + corner, 2 * pi - corner, 2 * pi}) {
        const uint32_t next = edgeVertex(std::min(angle, end));
        AddTriangle(source, hub, previous, next);
        previous = next;
        if (angle >= end) break;
    }
}

}  // namespace engine
