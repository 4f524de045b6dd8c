#pragma once

#include <optional>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace engine {

/// The engine key for an SDL scancode (the physical key), or none for keys the engine does not read.
std::optional<Key> KeyFromScancode(SDL_Scancode scancode);

/// The input event for an SDL event, or none for events that are not input. Mouse positions arrive in window
/// units from the top-left, y down; they leave in drawable pixels from the bottom-left, y up. The left button
/// (and the touches SDL reports as it) is pointer button 0, the right one button 1, and other buttons are
/// dropped, as are key repeats.
std::optional<InputEvent> ToInputEvent(const SDL_Event& event, glm::vec2 pixelScale, int drawableHeight);

/// The window's mouse and keys as the world's input device: the windowed loop pushes each event it pumps, and
/// the frame polls them.
class SdlInputSource final : public InputSource {
public:
    void Push(const InputEvent& event) { pending_.push_back(event); }
    void Poll(std::uint64_t frame, const PointLocator& locate, std::vector<InputEvent>& out) override;

  private:
    std::vector<InputEvent> pending_;
};

}  // namespace engine
