/*
 * Translates SDL events into the engine's input events and queues them until a frame collects
 * them. ToInputEvent chooses the kind from the event type, while the scancode and button lookups
 * decide which keys and buttons get through. Events that were pushed wait in the source in arrival
 * order, and Poll hands them over in one batch.
 */
#include "platform/window/SdlInputSource.h"

#include <array>
#include <utility>

namespace engine {

std::optional<Key> KeyFromScancode(SDL_Scancode scancode) {
    // The offset arithmetic needs the letters in Key to be consecutive and in SDL's order:
    // SDL_SCANCODE_C lies 2 past A, so it becomes Key::A + 2. The function keys and digits 1 to 9
    // rely on the same rule.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    if (scancode == SDL_SCANCODE_0) return Key::Digit0;
    // SDL orders the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    static constexpr std::array<std::pair<SDL_Scancode, Key>, 11> kOthers = {{
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    }};
    for (const auto& [sdl, key] : kOthers) {
        if (sdl == scancode) return key;
    }
    return std::nullopt;
}

namespace {

std::optional<std::uint8_t> PointerButtonOf(Uint8 sdlButton) {
    if (sdlButton == SDL_BUTTON_LEFT) return 0;
    if (sdlButton == SDL_BUTTON_RIGHT) return 1;
    return std::nullopt;
}

}  // namespace

std::optional<InputEvent> ToInputEvent(const SDL_Event& event, glm::vec2 pixelScale, int drawableHeight) {
    // Scaling comes before the flip because drawableHeight is in pixels, not window units. With a
    // scale of 2 and a height of 1920, a window y of 100 becomes 1920 - 200 = 1720.
    const auto pointer = [&](InputEvent::Kind kind, int x, int y, std::uint8_t button) {
        return InputEvent{kind, static_cast<float>(x) * pixelScale.x,
                          static_cast<float>(drawableHeight) - static_cast<float>(y) * pixelScale.y, Key{},
                          button};
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::optional<std::uint8_t> button = PointerButtonOf(event.button.button);
            if (!button) return std::nullopt;
            return pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                             : InputEvent::Kind::PointerUp,
                           event.button.x, event.button.y, *button);
        }
        case SDL_MOUSEMOTION:
            return pointer(InputEvent::Kind::PointerMove, event.motion.x, event.motion.y, 0);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::optional<Key> key = KeyFromScancode(event.key.keysym.scancode);
            // Holding a key makes SDL send further key-down events with repeat set; dropping them
            // leaves one KeyDown per press.
            if (!key || event.key.repeat != 0) return std::nullopt;
            return InputEvent{event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, 0,
                              *key};
        }
        case SDL_QUIT:
            return InputEvent{InputEvent::Kind::Quit, 0, 0, Key{}};
        default:
            return std::nullopt;
    }
}

void SdlInputSource::Poll(std::uint64_t, const PointLocator&, std::vector<InputEvent>& out) {
    // Appends, so events already in the caller's list stay ahead of these. Clearing the queue
    // afterwards keeps an event from being delivered again next frame.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine
