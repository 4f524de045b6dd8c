#pragma once

#include <array>
#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace engine {

/// Screen pixels, origin bottom-left, y up.
struct ScreenPoint {
    float x = 0;
    float y = 0;
};

/// Where a named axis takes its value from.
enum class AxisSource { Keys, PointerX, PointerY };

/// A named axis. Key axes read −1/0/+1 raw and ease toward that; pointer axes report this frame's movement.
struct AxisBinding {
    std::string name{};
    AxisSource source = AxisSource::Keys;
    std::vector<Key> negative{};
    std::vector<Key> positive{};
    /// Keys: units per second the smoothed value moves toward a held direction. Pointer: value per pixel.
    float sensitivity = 10.0f;
    /// Keys: units per second the smoothed value falls back to 0 once nothing is held.
    float gravity = 10.0f;
    /// Keys: reversing direction restarts from 0 instead of sweeping back through it.
    bool snap = true;
};

/// A named button pressed by any of its keys or, when `pointer` is set, by pointer button 0.
struct ButtonBinding {
    std::string name{};
    std::vector<Key> keys{};
    bool pointer = false;
};

/// Input state for one frame. Feed it each frame's events with BeginFrame, then query freely;
/// neither BeginFrame nor the queries allocate once the bindings are set up.
class Input {
  public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

    /// Starts with the Horizontal, Vertical, Mouse X, Mouse Y, Fire1, Jump, Run, Submit and Cancel bindings.
    Input();

    /// Clears last frame's pressed/released flags, then applies `events` in order.
    /// `deltaSeconds` drives axis smoothing.
    void BeginFrame(std::span<const InputEvent> events, float deltaSeconds = kDefaultFrameSeconds);

    /// Pointer buttons: 0 the primary (a touch counts as this one), 1 the secondary; others never read
    /// pressed.
    static constexpr int kPointerButtons = 2;
    /// Pressed this frame.
    bool GetMouseButtonDown(int button = 0) const;
    /// Held at the end of this frame.
    bool GetMouseButton(int button = 0) const;
    /// Released this frame.
    bool GetMouseButtonUp(int button = 0) const;
    ScreenPoint PointerPosition() const { return pointerPosition; }
    /// Movement this frame. A press somewhere new is a jump, not movement, so it adds nothing.
    ScreenPoint PointerDelta() const { return pointerDelta; }
    /// 1 while a touch (the primary button) is down, including the frames it began or ended in, so a quick
    /// tap is still seen.
    int TouchCount() const;

    /// Pressed this frame.
    bool GetKeyDown(Key key) const;
    /// Held at the end of this frame; a press and release in one frame reads Down and Up but not held.
    bool GetKey(Key key) const;
    /// Released this frame.
    bool GetKeyUp(Key key) const;
    /// Any key or the primary pointer button pressed this frame, for "tap to start".
    bool AnyKeyDown() const;

    /// Smoothed value in [−1, 1] for key axes; pointer axes are not smoothed. 0 for an unknown name.
    float GetAxis(std::string_view name) const;
    /// −1, 0 or +1 for key axes (opposite keys together cancel); movement × sensitivity for pointer axes.
    float GetAxisRaw(std::string_view name) const;

    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    /// Adds an axis, or replaces the one with the same name (its smoothed value restarts at 0).
    void AddAxis(AxisBinding axis);
    /// Adds a button, or replaces the one with the same name.
    void AddButton(ButtonBinding button);
    /// False when no axis has that name.
    bool SetAxisSensitivity(std::string_view name, float sensitivity);

    /// Stays true once a Quit event has arrived.
    bool QuitRequested() const { return quitRequested; }

  private:
    struct PointerButton {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct AxisState {
        AxisBinding binding;
        float raw = 0;
        float value = 0;
    };

    void Apply(const InputEvent& event);
    /// Null for a button number outside 0 .. kPointerButtons - 1.
    const PointerButton* FindPointerButton(int button) const;
    void MovePointer(const InputEvent& event, bool countsAsMovement);
    void UpdateAxis(AxisState& axis, float deltaSeconds) const;
    const AxisState* FindAxis(std::string_view name) const;
    const ButtonBinding* FindButton(std::string_view name) const;

    std::bitset<kKeyCount> keysHeld;
    std::bitset<kKeyCount> keysDown;
    std::bitset<kKeyCount> keysUp;
    std::array<PointerButton, kPointerButtons> pointerButtons{};
    bool pointerKnown = false;
    ScreenPoint pointerPosition;
    ScreenPoint pointerDelta;
    bool quitRequested = false;
    std::vector<AxisState> axes;
    std::vector<ButtonBinding> buttons;
};

}  // namespace engine
