#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Rect.h"
#include "platform/render/TextGeometry.h"
#include "platform/render/Texture.h"

namespace engine {

enum class FillMethod {
    /// From the left edge.
    Horizontal,
    /// From the bottom edge.
    Vertical,
    /// Clockwise from twelve o'clock, like a progress ring.
    Radial360,
};

/// How much of an image shows.
struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    /// 0 shows nothing, 1 the whole image.
    float amount = 1;
};

struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};

/// What a run of 2D triangles samples: a texture, a font atlas, or nothing (plain colour).
struct BatchSource {
    const Texture* texture = nullptr;
    const Font* font = nullptr;
    friend bool operator==(const BatchSource&, const BatchSource&) = default;
};

/// Screen-space drawing in pixels (origin bottom-left, y up), in the order given: rectangles, images with a fill
/// amount, text. It only collects triangles, so it works and can be inspected without a GL context; the render
/// system draws the world's overlay batch over every camera at the end of the frame and clears it.
class Batch2D {
public:
    struct Range {
        BatchSource source;
        uint32_t firstIndex;
        uint32_t indexCount;
    };

    void DrawRect(const Rect& rect, Color color);
    /// A null texture draws a plain rectangle in `tint`.
    void DrawImage(const Rect& rect, const Texture* texture, Color tint = {}, ImageFill fill = {});
    /// Text placed by the style's anchor at the same point of `box` (a zero-size box anchors at a point).
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style);
    /// Size of `text` in pixels; zero when no font loads.
    static glm::vec2 MeasureText(std::string_view text, const TextStyle& style);

    void Clear();
    bool Empty() const { return indices_.empty(); }
    const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<Range>& Ranges() const { return ranges_; }

private:
    uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, Color color) {
        vertices_.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(const BatchSource& source, uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(const BatchSource& source, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color color);
    void AddRadial(const BatchSource& source, const Rect& rect, Color color, float amount);

    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Range> ranges_;
};

}  // namespace engine
