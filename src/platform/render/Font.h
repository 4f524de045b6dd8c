#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Image.h"
#include "platform/render/TextAnchor.h"

struct stbtt_fontinfo;

namespace engine {

enum class FontStyle { Regular, Bold };

/// One glyph's rectangle in text space (y up) and in the atlas.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

/// A TrueType font baked once into an alpha atlas (printable ASCII and Latin-1). Sizes are the height from the
/// lowest descender to the highest ascender, in whatever unit the caller draws in (pixels on screen, metres in
/// the world). Measuring and laying out need no GL context.
class Font {
public:
    /// DejaVu Sans (or Bold), from assets/fonts when a copy is there, else from the system; loaded on first use and
    /// kept for the process. Null (logged once) when no font file can be read.
    static const Font* Get(FontStyle style);
    /// Null (logged) when the file is missing or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Width of the widest line and height of all lines.
    glm::vec2 Measure(std::string_view utf8, float size) const;
    float LineHeight(float size) const { return lineHeight_ * size; }
    /// Appends the glyphs of `utf8` so that the `anchor` point of the text block lies at the origin; lines are
    /// aligned within the block by the anchor's column. Characters the font lacks show as '?'.
    void Layout(std::string_view utf8, float size, TextAnchor anchor, std::vector<GlyphQuad>& out) const;
    /// One byte of coverage per pixel, rows from the top.
    const Image& Atlas() const { return atlas_; }

private:
    struct Glyph {
        // At size 1, relative to the pen on the baseline, y up.
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
        float advance;
    };

    Font() = default;
    bool Bake(const std::filesystem::path& file);
    const Glyph& GlyphFor(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;
    float LineWidth(std::u32string_view line) const;

    std::vector<unsigned char> fontData_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Image atlas_;
    float ascent_ = 0;
    float lineHeight_ = 0;
    float kerningScale_ = 0;
};

}  // namespace engine
