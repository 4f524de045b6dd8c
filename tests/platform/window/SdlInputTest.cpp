/*
 * Checks the translation of SDL events into the engine's InputEvent and the queue that hands them
 * on. ToInputEvent is given the event, the pixels per window unit and the height in pixels, and
 * yields nothing for events the engine does not read. SDL counts y downwards from the top while
 * the engine counts it upwards from the bottom, so the height is needed to flip it. SdlInputSource
 * then keeps pushed events until they are polled.
 */
#include <gmock/gmock.h>

#include "platform/window/SdlInputSource.h"

namespace engine {
namespace {

// The event is zeroed first, so fields a test does not set have known values.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A repeat other than 0 marks a key press that SDL generates while the key is held down.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

TEST(SdlInputTest, MousePositionsTurnIntoBottomLeftPixels) {
    // A 540 x 960 window drawn at twice its size: window unit (100, 10) is pixel (200, 1920 - 20).
    const auto down = ToInputEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 10), {2, 2}, 1920);
    ASSERT_TRUE(down);
    EXPECT_EQ(*down, (InputEvent{InputEvent::Kind::PointerDown, 200, 1900, Key{}}));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 540;
    motion.motion.y = 960;
    // The bottom edge of the window, 960 - 960, becomes y = 0; the top edge below becomes 960.
    EXPECT_EQ(*ToInputEvent(motion, {1, 1}, 960), (InputEvent{InputEvent::Kind::PointerMove, 540, 0, Key{}}));

    const auto up = ToInputEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0), {1, 1}, 960);
    EXPECT_EQ(up->kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(up->y, 960);
    const auto right = ToInputEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5), {1, 1}, 960);
    EXPECT_EQ(*right, (InputEvent{InputEvent::Kind::PointerUp, 5, 955, Key{}, 1})) << "the secondary button";
    EXPECT_FALSE(ToInputEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5), {1, 1}, 960))
        << "the middle button is not read";
}

TEST(SdlInputTest, KeysMapByPhysicalPositionAndRepeatsAreDropped) {
    // SDL numbers the digit keys 1 to 9 and then 0, so 0 is tried as well as both ends of the run.
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_Z, Key::Z},       {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_9, Key::Digit9},    {SDL_SCANCODE_0, Key::Digit0},  {SDL_SCANCODE_F3, Key::F3},
        {SDL_SCANCODE_F12, Key::F12},     {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    };
    for (const auto& [scancode, key] : cases) {
        EXPECT_EQ(KeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
    }
    // A key without a counterpart gives no value, and ToInputEvent below drops its event for that
    // reason.
    EXPECT_FALSE(KeyFromScancode(SDL_SCANCODE_KP_5));

    EXPECT_EQ(*ToInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F3), {1, 1}, 960),
              (InputEvent{InputEvent::Kind::KeyDown, 0, 0, Key::F3}));
    EXPECT_EQ(ToInputEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_P), {1, 1}, 960)->kind, InputEvent::Kind::KeyUp);
    EXPECT_FALSE(ToInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_P, 1), {1, 1}, 960));
    EXPECT_FALSE(ToInputEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_5), {1, 1}, 960));
}

TEST(SdlInputTest, ClosingTheWindowIsAQuitEventAndTheSourceHandsEventsOverOnce) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SdlInputSource source;
    source.Push(*ToInputEvent(quit, {1, 1}, 960));
    std::vector<InputEvent> polled;
    source.Poll(1, {}, polled);
    ASSERT_EQ(polled.size(), 1u);
    EXPECT_EQ(polled[0].kind, InputEvent::Kind::Quit);
    // The same vector is passed again and Poll does not clear it. A size still at 1 means the
    // second poll added nothing, so the quit event was handed over once.
    source.Poll(2, {}, polled);
    EXPECT_EQ(polled.size(), 1u);
}

}  // namespace
}  // namespace engine
