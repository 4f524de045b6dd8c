/*
 * Measures, wraps and draws a label. Layout asks for preferred sizes and drawing asks for lines,
 * and both read two cached measurements: one of the unwrapped text, one of the text wrapped at a
 * width. The fields are public and can change without a setter, so each lookup compares the values
 * a measurement was made from with the present ones and measures again on a difference.
 */
#include "platform/ui/Text.h"

#include <limits>
#include <utility>

#include "platform/render/TextGeometry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextWrap.h"

namespace engine {
namespace {
// Fills the width slot of the unwrapped measurement, so that one comparison serves both caches.
constexpr float kUnwrapped = -1;
}

Text::Text() {
    color = {0.196f, 0.196f, 0.196f, 1};
}

void Text::SetText(std::string value) {
    // An equal text returns before the layout is queued, so setting the same label every frame
    // costs no rebuild.
    if (value == text) return;
    text = std::move(value);
    if (auto* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

float Text::GetPreferredWidth() const {
    return Unwrapped().size.x;
}

float Text::GetPreferredHeight() const {
    // With wrapping the height depends on the rectangle's present width, so the width must be
    // settled before this is asked.
    return wrapping ? WrappedAt(CurrentWidth()).size.y : Unwrapped().size.y;
}

const std::string& Text::LinesAt(float width) const {
    return wrapping ? WrappedAt(width).lines : text;
}

LayoutSizes Text::LayoutSizesAlong(RectAxis axis) const {
    return {0, axis == RectAxis::Horizontal ? GetPreferredWidth() : GetPreferredHeight(), 0};
}

void Text::Populate(Batch2D& batch, const GraphicDraw& draw) const {
    if (text.empty() || GetFont() == nullptr) return;
    TextStyle style;
    // Glyphs are sized in pixels but lines are broken in canvas units: at 2 pixels per unit a size
    // of 32 draws at 64, with the breaks found at 32.
    style.size = fontSize * draw.pixelsPerUnit;
    style.color = DrawColor(draw.alpha);
    style.anchor = alignment;
    style.fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    style.outlineWidth = outlineWidth;
    style.outlineColor = outlineColor;
    style.outlineColor.a *= draw.alpha;
    batch.DrawText(LinesAt(draw.canvasRect.width), draw.screenRect, style);
}

const Font* Text::GetFont() const {
    return Font::Get(bold ? FontStyle::Bold : FontStyle::Regular);
}

bool Text::IsCurrent(const Measured& measured, float width) const {
    return measured.source == text && measured.fontSize == fontSize && measured.bold == bold &&
           measured.width == width;
}

const Text::Measured& Text::Unwrapped() const {
    if (IsCurrent(unwrapped_, kUnwrapped)) return unwrapped_;
    unwrapped_.source = text;
    unwrapped_.fontSize = fontSize;
    unwrapped_.bold = bold;
    unwrapped_.width = kUnwrapped;
    const Font* font = GetFont();
    unwrapped_.size = font != nullptr ? font->Measure(text, fontSize) : glm::vec2(0);
    return unwrapped_;
}

const Text::Measured& Text::WrappedAt(float width) const {
    // One width is kept at a time. A call with another width overwrites the lines that an earlier
    // returned reference points to.
    if (IsCurrent(wrapped_, width)) return wrapped_;
    wrapped_.source = text;
    wrapped_.fontSize = fontSize;
    wrapped_.bold = bold;
    wrapped_.width = width;
    const Font* font = GetFont();
    if (font == nullptr) {
        wrapped_.lines = text;
        wrapped_.size = glm::vec2(0);
        return wrapped_;
    }
    WrapText(*font, text, fontSize, width, wrapped_.lines);
    wrapped_.size = font->Measure(wrapped_.lines, fontSize);
    return wrapped_;
}

float Text::CurrentWidth() const {
    const RectTransform* rect = GetRectTransform();
    // Without a rectangle nothing limits a line, so the text keeps just its own breaks.
    return rect != nullptr ? rect->Size().x : std::numeric_limits<float>::max();
}

}  // namespace engine
