#pragma once

#include "platform/data/Reflection.h"

#include <string>

#include <glm/vec2.hpp>

#include "platform/object/Color.h"
#include "platform/object/Component.h"
#include "platform/render/Font.h"
#include "platform/render/TextAnchor.h"

namespace engine {

/// Text placed in the world at the object's position, turned to face the camera that draws it: labels over
/// characters, floating numbers. Sizes are in world units.
class TextLabel3D : public Component {
public:
    /// The authored fields, for scene and asset files.
    static void Reflect(TypeBuilder<TextLabel3D>& type);

    std::string text;
    Color color{1, 1, 1, 1};
    /// Height of one line in world units.
    float size = 0.5f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Bold;
    /// An outline this wide (as a fraction of the size) in the outline colour; 0 draws none.
    float outlineWidth = 0.06f;
    Color outlineColor{0.1f, 0.1f, 0.15f, 0.85f};
    /// Off, the label keeps the object's own rotation instead of facing the camera.
    bool faceCamera = true;

    /// Width and height of the text in world units (before the transform's scale); zero when no font loads.
    glm::vec2 Measure() const;
};

}  // namespace engine
