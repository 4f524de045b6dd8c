#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Font.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"
#include "platform/render/RenderEnumReflection.h"

namespace engine {

/// A text label in the engine's font. It keeps its font size (no best fit); text that does not fit overflows.
class Text : public Graphic {
  public:
    std::string text;
    /// Height from the lowest descender to the highest ascender, in canvas units.
    float fontSize = 32;
    /// Where the block of lines sits in the rectangle, and how the lines align with one another.
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// On, lines break at spaces to fit the rectangle's width.
    bool wrapping = true;
    bool bold = false;
    /// An outline this wide (as a fraction of the font size) in the outline colour; 0 draws none.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    Text();

    /// Changes the text and queues the layout that holds it.
    void SetText(std::string value);
    /// Width of the longest line without wrapping.
    float GetPreferredWidth() const;
    /// Height of the lines as wrapped at the rectangle's current width.
    float GetPreferredHeight() const;
    /// The text as drawn at a width, with the line breaks wrapping adds.
    const std::string& LinesAt(float width) const;

    LayoutSizes LayoutSizesAlong(RectAxis axis) const override;
    void Populate(Batch2D& batch, const GraphicDraw& draw) const override;

    static void Reflect(TypeBuilder<Text>& type) {
        type.Base<Graphic>()
            .Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("wrapping", &Text::wrapping)
            .Field("bold", &Text::bold)
            .Field("outlineWidth", &Text::outlineWidth)
            .Field("outlineColor", &Text::outlineColor)
            .Method("SetText", &Text::SetText);
    }

  private:
    // Measuring and wrapping allocate, so each result is kept until the text, size, style or width changes.
    struct Measured {
        std::string source;
        float fontSize = -1;
        bool bold = false;
        float width = -1;
        std::string lines;
        glm::vec2 size{0};
    };

    const Font* GetFont() const;
    bool IsCurrent(const Measured& measured, float width) const;
    const Measured& Unwrapped() const;
    const Measured& WrappedAt(float width) const;
    float CurrentWidth() const;

    mutable Measured unwrapped_;
    mutable Measured wrapped_;
};

}  // namespace engine
