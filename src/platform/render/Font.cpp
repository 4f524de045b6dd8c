/*
 * Bakes a TrueType file into a one-channel atlas and lays out UTF-8 text as quads that sample it.
 * Bake stores glyph boxes, advances and line metrics for size 1, so Measure and Layout only scale
 * them by the requested size. Both split the decoded text at newlines and take widths from
 * LineWidth, whose sum of advances and kerning has to match the pen's movement in Layout, or
 * aligned lines would shift. The font's bytes are kept after baking because kerning is still read
 * from them.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include <stb_truetype.h>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace engine {
namespace {

constexpr float kBakeSize = 64;
constexpr int kAtlasSize = 1024;
// Has to lie inside kRanges: GlyphFor falls back to it with at(), which throws when the key is
// absent.
constexpr char32_t kMissing = U'?';

struct CodepointRange {
    char32_t first;
    int count;
};
// Covers 32 to 126 and 160 to 255. Bake adds up exactly two counts to size its packed array, so a
// third range needs that sum extended too.
constexpr std::array kRanges = {CodepointRange{32, 95}, CodepointRange{160, 96}};

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte. That byte, or a sequence cut off by the end of
        // the text, costs one '?' and one byte, and decoding resumes at the next.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(kMissing);
            ++i;
            continue;
        }
        // The shift leaves just the lead's payload bits. For C3 A9 the length is 2, so C3 & 1F =
        // 3, and the loop then makes (3 << 6) | 29 = E9, which is 'é'.
        char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(codepoint);
        i += static_cast<size_t>(length);
    }
    return out;
}

// The views point into `text`, which has to outlive them. There is at least one line even for
// empty text, and a trailing newline adds an empty last line, so both count towards the measured
// height.
std::vector<std::u32string_view> SplitLines(const std::u32string& text) {
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(U'\n', start)) != std::u32string::npos; start = end + 1) {
        lines.emplace_back(text.data() + start, end - start);
    }
    lines.emplace_back(text.data() + start, text.size() - start);
    return lines;
}

std::filesystem::path FindFontFile(const char* fileName) {
    std::vector<std::filesystem::path> candidates;
    if (const char* assets = std::getenv("BRICKROAD_ASSETS"); assets != nullptr && *assets != '\0') {
        candidates.emplace_back(std::filesystem::path(assets) / "fonts" / fileName);
    }
    candidates.emplace_back(std::filesystem::path(BRICKROAD_SOURCE_ASSETS) / "fonts" / fileName);
    candidates.emplace_back(std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName);
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate)) return candidate;
    }
    // With no file found, a path is still returned, so that Load fails and logs the problem.
    return candidates.back();
}

}  // namespace

// Defined here, where stbtt_fontinfo is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Font::~Font() = default;

const Font* Font::Get(FontStyle style) {
    // Both styles load on the first call, whichever is asked for. A failed load stays null and is
    // not tried again.
    static const std::unique_ptr<Font> regular = Load(FindFontFile("DejaVuSans.ttf"));
    static const std::unique_ptr<Font> bold = Load(FindFontFile("DejaVuSans-Bold.ttf"));
    return style == FontStyle::Bold ? bold.get() : regular.get();
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::unique_ptr<Font> font(new Font);
    if (!font->Bake(file)) return nullptr;
    return font;
}

bool Font::Bake(const std::filesystem::path& file) {
    std::string readError;
    const std::optional<std::string> bytes = ReadWholeFile(file, &readError);
    if (!bytes) {
        Log::Error("cannot load font: {}", readError);
        return false;
    }
    // stb_truetype keeps a pointer into this buffer inside info_, so fontData_ must not be resized
    // or replaced while info_ is in use.
    fontData_.assign(bytes->begin(), bytes->end());
    info_ = std::make_unique<stbtt_fontinfo>();
    // stb_truetype trusts its input: only a buffer that starts like a font file goes near it.
    const int offset = fontData_.size() >= 12 ? stbtt_GetFontOffsetForIndex(fontData_.data(), 0) : -1;
    if (offset < 0 || stbtt_InitFont(info_.get(), fontData_.data(), offset) == 0) {
        Log::Error("cannot load font '{}'", file.string());
        return false;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    // Descent is negative in font units, so the difference is the full height. With ascent 1900,
    // descent -500 and no line gap, the scale is 1/2400, ascent_ about 0.79 and lineHeight_ 1.
    kerningScale_ = 1.0f / static_cast<float>(ascent - descent);
    ascent_ = static_cast<float>(ascent) * kerningScale_;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * kerningScale_;

    atlas_ = {kAtlasSize, kAtlasSize, 1, std::vector<uint8_t>(static_cast<size_t>(kAtlasSize) * kAtlasSize)};
    std::vector<stbtt_packedchar> packed(static_cast<size_t>(kRanges[0].count + kRanges[1].count));
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
    for (size_t i = 0, at = 0; i < kRanges.size(); at += static_cast<size_t>(kRanges[i].count), ++i) {
        // A positive size means ascender-to-descender height to stb_truetype, the same measure as
        // kerningScale_, so dividing by kBakeSize later gives matching units.
        ranges[i].font_size = kBakeSize;
        ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        ranges[i].num_chars = kRanges[i].count;
        ranges[i].chardata_for_range = packed.data() + at;
    }
    stbtt_pack_context context;
    const bool fitted = stbtt_PackBegin(&context, atlas_.pixels.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr) != 0 &&
                        stbtt_PackFontRanges(&context, fontData_.data(), offset, ranges.data(),
                                             static_cast<int>(ranges.size())) != 0;
    stbtt_PackEnd(&context);
    if (!fitted) {
        Log::Error("font '{}' does not fit its atlas", file.string());
        return false;
    }
    for (size_t i = 0, at = 0; i < kRanges.size(); at += static_cast<size_t>(kRanges[i].count), ++i) {
        for (int k = 0; k < kRanges[i].count; ++k) {
            float x = 0, y = 0;
            stbtt_aligned_quad quad;
            // x and y start at zero for each glyph, so the quad is relative to the pen and x comes
            // back as the advance.
            stbtt_GetPackedQuad(packed.data() + at, kAtlasSize, kAtlasSize, k, &x, &y, &quad, 0);
            const float unit = 1.0f / kBakeSize;
            // stb_truetype's y points down, so the sign flips and top and bottom trade places: y0
            // = -48 and y1 = 0 become max.y = 0.75 and min.y = 0. The t coordinates swap with them
            // to keep the glyph upright.
            glyphs_[kRanges[i].first + static_cast<char32_t>(k)] = {
                {quad.x0 * unit, -quad.y1 * unit}, {quad.x1 * unit, -quad.y0 * unit},
                {quad.s0, quad.t1},                {quad.s1, quad.t0},
                x * unit};
        }
    }
    return true;
}

const Font::Glyph& Font::GlyphFor(char32_t codepoint) const {
    const auto found = glyphs_.find(codepoint);
    return found != glyphs_.end() ? found->second : glyphs_.at(kMissing);
}

float Font::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           kerningScale_;
}

float Font::LineWidth(std::u32string_view line) const {
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Kerning belongs to a pair, so the last character adds none.
        width += GlyphFor(line[i]).advance + (i + 1 < line.size() ? Kerning(line[i], line[i + 1]) : 0.0f);
    }
    return width;
}

glm::vec2 Font::Measure(std::string_view utf8, float size) const {
    const std::u32string text = DecodeUtf8(utf8);
    const std::vector<std::u32string_view> lines = SplitLines(text);
    float widest = 0;
    for (std::u32string_view line : lines) widest = std::max(widest, LineWidth(line));
    return {widest * size, static_cast<float>(lines.size()) * LineHeight(size)};
}

void Font::Layout(std::string_view utf8, float size, TextAnchor anchor, std::vector<GlyphQuad>& out) const {
    const std::u32string text = DecodeUtf8(utf8);
    const std::vector<std::u32string_view> lines = SplitLines(text);
    const glm::vec2 block = Measure(utf8, 1);
    const glm::vec2 origin(-AnchorX(anchor) * block.x, (1 - AnchorY(anchor)) * block.y);
    float baseline = origin.y - ascent_;
    for (std::u32string_view line : lines) {
        float pen = origin.x + (block.x - LineWidth(line)) * AnchorX(anchor);
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph& glyph = GlyphFor(line[i]);
            // Glyphs without ink, such as the space, add no quad but still move the pen.
            if (glyph.max.x > glyph.min.x) {
                const glm::vec2 at(pen, baseline);
                out.push_back({(at + glyph.min) * size, (at + glyph.max) * size, glyph.uvMin, glyph.uvMax});
            }
            pen += glyph.advance + (i + 1 < line.size() ? Kerning(line[i], line[i + 1]) : 0.0f);
        }
        baseline -= lineHeight_;
    }
}

}  // namespace engine
