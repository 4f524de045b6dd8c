/*
 * Turns particles and labels into quads in one shared vertex and index list, split into ranges by
 * font. Clear starts a new batch; the Add calls then append in call order, which the ranges
 * preserve.
 */
#include "platform/render/gl/Billboards.h"

#include "platform/object/Transform.h"

namespace engine::gl {

// Clearing a vector keeps its capacity, so refilling the batch can reuse the memory.
void Billboards::Clear() {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
}

void Billboards::AddParticles(const ParticleSystem& system, glm::vec3 right, glm::vec3 up) {
    const glm::vec3 normal = glm::cross(right, up);
    for (const ParticleSystem::Particle& particle : system.Particles()) {
        const float half = system.SizeOf(particle) * 0.5f;
        const glm::vec3 x = right * half, y = up * half;
        const glm::vec3 corners[4] = {particle.position - x - y, particle.position - x + y, particle.position + x + y,
                                      particle.position + x - y};
        Quad(nullptr, corners, {0, 0}, {1, 1}, system.ColorOf(particle).ToVec4(), normal);
    }
}

void Billboards::AddLabel(const TextLabel3D& label, glm::vec3 right, glm::vec3 up) {
    const Font* font = Font::Get(label.fontStyle);
    if (font == nullptr || label.text.empty()) return;
    const Transform& transform = label.GetTransform();
    if (!label.faceCamera) {
        right = transform.Right();
        up = transform.Up();
    }
    const glm::vec3 scale = transform.LossyScale();
    // The scale is folded into the axes, so a glyph 0.5 wide under a scale of 2 spans one world
    // unit.
    right *= scale.x;
    up *= scale.y;
    const glm::vec3 origin = transform.Position();
    const glm::vec3 normal = glm::cross(right, up);
    // A reused scratch list; BuildTextGlyphs appends, so without this the previous label's glyphs
    // would be drawn again.
    glyphs_.clear();
    BuildTextGlyphs(*font, label.text,
                    {label.size, label.color, label.anchor, label.fontStyle, label.outlineWidth, label.outlineColor},
                    glyphs_);
    for (const ColoredGlyph& glyph : glyphs_) {
        const glm::vec2 min = glyph.quad.min, max = glyph.quad.max;
        // Lower left, upper left, upper right, lower right: Quad pairs texture coordinates with
        // corners in this order.
        const glm::vec3 corners[4] = {origin + right * min.x + up * min.y, origin + right * min.x + up * max.y,
                                      origin + right * max.x + up * max.y, origin + right * max.x + up * min.y};
        Quad(font, corners, glyph.quad.uvMin, glyph.quad.uvMax, glyph.color.ToVec4(), normal);
    }
}

void Billboards::Quad(const Font* font, const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax,
                      glm::vec4 color, glm::vec3 normal) {
    // Only the last range is compared, so fonts A, B, A give three ranges and the drawing order
    // survives.
    if (ranges_.empty() || ranges_.back().font != font) {
        ranges_.push_back({font, static_cast<uint32_t>(indices_.size()), 0});
    }
    const auto first = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({corners[0], normal, uvMin, color});
    vertices_.push_back({corners[1], normal, {uvMin.x, uvMax.y}, color});
    vertices_.push_back({corners[2], normal, uvMax, color});
    vertices_.push_back({corners[3], normal, {uvMax.x, uvMin.y}, color});
    // Two triangles sharing the diagonal from corner 0 to corner 2: with first = 4 they are 4, 5,
    // 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    ranges_.back().indexCount += 6;
}

}  // namespace engine::gl
