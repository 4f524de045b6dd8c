#pragma once

#include "platform/data/Reflection.h"

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/object/Color.h"
#include "platform/object/Component.h"
#include "platform/render/Ray.h"
#include "platform/render/Rect.h"

namespace engine {

class World;

/// What a camera does before drawing: fill with its background colour, paint the scene's sky (a gradient from the
/// render settings' sky colour at the top down to the horizon colour), keep the colour and clear depth only, or
/// clear nothing.
enum class CameraClear { SolidColor, DepthOnly, Nothing, Sky };

/// A perspective view of the world from the object's transform, looking along its forward (+z) with its up (+y).
/// The viewport is a part of the screen, whose size comes from the application, so the conversions between
/// world and screen points work without a window.
class Camera : public Component {
public:
    /// The authored fields, for scene and asset files.
    static void Reflect(TypeBuilder<Camera>& type);

    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// The fill of a solid-colour clear, and the sky's horizon colour when the scene has no fog.
    Color backgroundColor{0.55f, 0.78f, 0.96f, 1};
    CameraClear clearFlags = CameraClear::SolidColor;
    /// Cameras draw in increasing depth order, later ones over earlier ones.
    float depth = 0;
    /// Layers this camera draws (bit n = layer n).
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// The viewport as fractions of the screen, origin bottom-left.
    Rect rect{0, 0, 1, 1};

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled camera; null when
    /// there is none.
    static Camera* Main(World& world);

    /// The viewport in screen pixels.
    Rect PixelRect() const;
    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    /// Screen pixels (origin bottom-left, y up) in x and y; z is the distance in front of the camera along its
    /// forward (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    /// The world point at screen pixel (x, y) that lies `screen.z` in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    /// The ray from the near plane through screen pixel (x, y).
    Ray ScreenPointToRay(glm::vec2 screen) const;
};

}  // namespace engine
