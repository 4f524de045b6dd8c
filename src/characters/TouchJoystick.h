#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/SceneSingleton.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/data/FieldCodec.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/Layers.h"
#include "platform/object/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

/// An authored event raised with a 2-component vector. Scene bindings are called without it (the vector has
/// no authored form; they read the sender); code listeners receive it. A code listener belongs to an owner:
/// adding one for an owner that has one replaces it, so an owner that subscribes on every enable never piles
/// up listeners.
class Vector2Event : public engine::AuthoredEvent {
  public:
    using Listener = std::function<void(glm::vec2)>;

    void AddListener(engine::Object& owner, Listener listener);
    void RemoveListener(const engine::Object& owner);
    /// Owners with a listener.
    size_t ListenerCount() const;
    /// Something would hear a raise.
    bool HasCallbacks() const;
    void Invoke(glm::vec2 value);

  private:
    struct OwnedListener {
        engine::Ref<engine::Object> owner;
        Listener listener;
    };
    std::vector<OwnedListener> vectorListeners_;
};

template <>
struct engine::FieldCodec<Vector2Event> : engine::FieldCodec<engine::AuthoredEvent> {};

/// The on-screen stick of a touch game: a press away from the UI puts the stick's origin under the finger and
/// dragging gives a direction (x sideways, y forward) whose length grows to 1 at `radius` canvas units and is
/// then limited by `curve`. The result is raised every frame through `onInput`; releasing the finger reads
/// zero in that very frame. In Dynamic mode the origin follows a finger dragged beyond the radius. `joystick`
/// is shown and hidden by activating its object, so it is a child of the joystick's object, never that
/// object.
class TouchJoystick : public SceneSingleton<TouchJoystick> {
  public:
    enum class Mode { Static = 0, Dynamic = 1 };
    enum class JoystickVisibility { Never = 0, Always = 1, TouchOnly = 2 };

    Mode mode = Mode::Static;
    /// The stick's reach in canvas units.
    float radius = 500;
    /// Kept for scene files: the output is not smoothed, so that a released stick reads zero at once.
    float smoothing = 0.9f;
    /// From the length of the raw input to the largest length the output may have.
    engine::AnimationCurve curve;
    JoystickVisibility joystickVisibility = JoystickVisibility::TouchOnly;
    /// The stick's root (placed at the origin), the ring (sized to the diameter), the thumb (moved by the
    /// drag).
    engine::Ref<engine::RectTransform> joystick;
    engine::Ref<engine::RectTransform> ring;
    engine::Ref<engine::RectTransform> thumbstick;
    /// Raised every frame with the output.
    Vector2Event onInput;
    /// Smoothing time of the drawn position.
    float joyPosSmoothing = 0.1f;

    glm::vec2 RawInput() const { return rawInput; }
    glm::vec2 Input() const { return input; }
    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    /// A touch is being tracked.
    bool Down() const { return down; }

    static void Reflect(engine::TypeBuilder<TouchJoystick>& type);

  protected:
    void Awake() override;
    void OnEnable() override;
    /// Listeners hear zero, so nothing keeps walking on the last drag.
    void OnDisable() override;
    void Update() override;

  private:
    void TrackPointer();
    void Release();
    bool ShouldShow() const;
    void Draw();
    float CanvasScale() const;

    bool down = false;
    /// The stick's origin, in screen pixels.
    glm::vec2 downPos{0};
    /// The drag from the origin, in canvas units.
    glm::vec2 delta{0};
    /// Where the stick is drawn, in screen pixels, following downPos smoothly.
    glm::vec2 joyPos{0};
    glm::vec2 joyPosVelocity{0};
    glm::vec2 rawInput{0};
    glm::vec2 input{0};
    engine::LayerMask guiLayers = 0;
    engine::Ref<engine::Canvas> canvas;
};

template <>
struct engine::EnumReflection<TouchJoystick::Mode> {
    static constexpr std::array members{
        EnumMember<TouchJoystick::Mode>{TouchJoystick::Mode::Static, "Static"},
        EnumMember<TouchJoystick::Mode>{TouchJoystick::Mode::Dynamic, "Dynamic"}};
};

template <>
struct engine::EnumReflection<TouchJoystick::JoystickVisibility> {
    using V = TouchJoystick::JoystickVisibility;
    static constexpr std::array members{EnumMember<V>{V::Never, "Never"}, EnumMember<V>{V::Always, "Always"},
                                        EnumMember<V>{V::TouchOnly, "TouchOnly"}};
};
