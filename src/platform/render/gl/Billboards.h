#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Font.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextGeometry.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/gl/Geometry.h"

namespace engine::gl {

/// Camera-facing quads in world space, gathered on the CPU and drawn in one upload: particles (soft discs) and
/// text labels (one range per font).
class Billboards {
public:
    struct Range {
        const Font* font;
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    void Clear();
    /// `right` and `up` are the camera's unit axes in the world.
    void AddParticles(const ParticleSystem& system, glm::vec3 right, glm::vec3 up);
    void AddLabel(const TextLabel3D& label, glm::vec3 right, glm::vec3 up);

    const std::vector<GpuVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    /// Index ranges in order; a null font means particles.
    const std::vector<Range>& Ranges() const { return ranges_; }

private:
    void Quad(const Font* font, const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
              glm::vec3 normal);

    std::vector<GpuVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Range> ranges_;
    std::vector<ColoredGlyph> glyphs_;
};

}  // namespace engine::gl
