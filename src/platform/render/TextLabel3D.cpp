/*
 * Measures a label's text with the font its style selects.
 */
#include "platform/render/TextLabel3D.h"

namespace engine {

glm::vec2 TextLabel3D::Measure() const {
    const Font* font = Font::Get(fontStyle);
    return font != nullptr ? font->Measure(text, size) : glm::vec2(0);
}

}  // namespace engine
