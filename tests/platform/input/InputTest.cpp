/*
 * Feeds hand-made events to Input one frame at a time and checks what its queries report.
 * BeginFrame drops the previous frame's transitions and movement, applies the new events in order
 * and moves the smoothed axes on by the frame time. Queries then read that state until the next
 * call, so each test alternates between a frame and its expectations. Held keys, the pointer
 * position and a quit request carry over from frame to frame.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace engine {
namespace {

// Leaves the button at its default, which the tests read back as the primary one; tests for other
// buttons overwrite it.
InputEvent Down(float x, float y) {
    return {.kind = InputEvent::Kind::PointerDown, .x = x, .y = y};
}
InputEvent Move(float x, float y) {
    return {.kind = InputEvent::Kind::PointerMove, .x = x, .y = y};
}
InputEvent Up(float x, float y) {
    return {.kind = InputEvent::Kind::PointerUp, .x = x, .y = y};
}
InputEvent Press(Key key) {
    return {.kind = InputEvent::Kind::KeyDown, .key = key};
}
InputEvent Release(Key key) {
    return {.kind = InputEvent::Kind::KeyUp, .key = key};
}

// Each test starts with a new Input, so no key, pointer position or rebinding leaks from one to
// the next.
class InputTest : public ::testing::Test {
  protected:
    // The list is gone when this returns, so the tests rely on BeginFrame using the events during
    // the call. Tests that depend on smoothing pass their own frame time.
    void Frame(std::initializer_list<InputEvent> events, float deltaSeconds = Input::kDefaultFrameSeconds) {
        const std::vector<InputEvent> list(events);
        input.BeginFrame(list, deltaSeconds);
    }

    Input input;
};

// Down and up tell whether a press or release happened during the frame; held is the state at its
// end. All three can therefore be true together.
struct Transition {
    bool down;
    bool held;
    bool up;
};

// Passes no button, so it checks the primary one.
void ExpectPointer(const Input& input, Transition expected) {
    EXPECT_EQ(input.GetMouseButtonDown(), expected.down);
    EXPECT_EQ(input.GetMouseButton(), expected.held);
    EXPECT_EQ(input.GetMouseButtonUp(), expected.up);
}

void ExpectKey(const Input& input, Key key, Transition expected) {
    EXPECT_EQ(input.GetKeyDown(key), expected.down);
    EXPECT_EQ(input.GetKey(key), expected.held);
    EXPECT_EQ(input.GetKeyUp(key), expected.up);
}

TEST_F(InputTest, PointerPressHoldReleaseAcrossFrames) {
    Frame({Down(10, 20)});
    ExpectPointer(input, {.down = true, .held = true, .up = false});
    Frame({});
    ExpectPointer(input, {.down = false, .held = true, .up = false});
    Frame({Up(10, 20)});
    ExpectPointer(input, {.down = false, .held = false, .up = true});
    Frame({});
    ExpectPointer(input, {.down = false, .held = false, .up = false});
}

TEST_F(InputTest, KeyPressHoldReleaseAcrossFrames) {
    Frame({Press(Key::P)});
    ExpectKey(input, Key::P, {.down = true, .held = true, .up = false});
    ExpectKey(input, Key::S, {.down = false, .held = false, .up = false});
    Frame({});
    ExpectKey(input, Key::P, {.down = false, .held = true, .up = false});
    Frame({Release(Key::P)});
    ExpectKey(input, Key::P, {.down = false, .held = false, .up = true});
    Frame({});
    ExpectKey(input, Key::P, {.down = false, .held = false, .up = false});
}

// A press shorter than a frame must not be lost: held is already false at the end, but both
// transitions and the touch are still visible for that one frame.
TEST_F(InputTest, PressAndReleaseInOneFrameReportsBoth) {
    Frame({Down(5, 5), Up(5, 5), Press(Key::Space), Release(Key::Space)});
    ExpectPointer(input, {.down = true, .held = false, .up = true});
    ExpectKey(input, Key::Space, {.down = true, .held = false, .up = true});
    EXPECT_EQ(input.TouchCount(), 1);
    Frame({});
    ExpectPointer(input, {.down = false, .held = false, .up = false});
    ExpectKey(input, Key::Space, {.down = false, .held = false, .up = false});
    EXPECT_EQ(input.TouchCount(), 0);
}

// The reverse order within one frame ends held, with the same two transitions reported.
TEST_F(InputTest, ReleaseAndPressAgainInOneFrameStaysHeld) {
    Frame({Press(Key::W), Down(1, 1)});
    Frame({Release(Key::W), Press(Key::W), Up(1, 1), Down(2, 2)});
    ExpectKey(input, Key::W, {.down = true, .held = true, .up = true});
    ExpectPointer(input, {.down = true, .held = true, .up = true});
}

// A transition needs a change of state, so a second down while held, as with key repeat, reports
// no new press, and an up without a down reports no release.
TEST_F(InputTest, RepeatedDownsAndStrayUpsAreNotTransitions) {
    Frame({Press(Key::A)});
    Frame({Press(Key::A), Release(Key::B), Down(0, 0)});
    ExpectKey(input, Key::A, {.down = false, .held = true, .up = false});
    ExpectKey(input, Key::B, {.down = false, .held = false, .up = false});
    Frame({Down(0, 0)});
    ExpectPointer(input, {.down = false, .held = true, .up = false});
    Frame({Up(0, 0)});
    Frame({Up(0, 0)});
    ExpectPointer(input, {.down = false, .held = false, .up = false});
}

// Both the event and the queries carry the invalid value, so each path has to tolerate it.
TEST_F(InputTest, KeysOutsideTheEnumAreIgnored) {
    const Key bogus = static_cast<Key>(200);
    Frame({Press(bogus)});
    ExpectKey(input, bogus, {.down = false, .held = false, .up = false});
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST_F(InputTest, TheSecondaryButtonIsHeldApartFromThePrimaryAndIsNoTouch) {
    // Takes the event by value, so it can turn the result of Down or Up into its secondary-button
    // version.
    const auto secondary = [](InputEvent event) {
        event.button = 1;
        return event;
    };
    Frame({secondary(Down(5, 6))});
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    ExpectPointer(input, {.down = false, .held = false, .up = false});
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 5) << "both buttons share the pointer";

    // The secondary button's press flag is cleared while it stays held, and the primary press
    // beside it does not disturb it.
    Frame({Down(5, 6)});
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    ExpectPointer(input, {.down = true, .held = true, .up = false});
    Frame({secondary(Up(5, 6))});
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    ExpectPointer(input, {.down = false, .held = true, .up = false});

    InputEvent third = Down(7, 8);
    third.button = 2;
    Frame({third});
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 7) << "an unknown button still moves the pointer";
    // Buttons on either side of the valid 0 and 1 read as not pressed, even though button 2 was
    // just sent.
    for (int button : {-1, 2}) EXPECT_FALSE(input.GetMouseButton(button) || input.GetMouseButtonDown(button));
}

TEST_F(InputTest, PointerDeltaSumsThisFramesMovement) {
    Frame({Move(100, 100)});
    EXPECT_FLOAT_EQ(input.PointerDelta().x, 0) << "the first position has nothing to move from";
    // The two moves add up: 100 to 110 to 130 gives 30, and 100 to 95 to 90 gives -10.
    Frame({Move(110, 95), Move(130, 90)});
    EXPECT_FLOAT_EQ(input.PointerDelta().x, 30);
    EXPECT_FLOAT_EQ(input.PointerDelta().y, -10);
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 130);
    EXPECT_FLOAT_EQ(input.PointerPosition().y, 90);
    Frame({});
    EXPECT_FLOAT_EQ(input.PointerDelta().x, 0);
    EXPECT_FLOAT_EQ(input.PointerDelta().y, 0);
    EXPECT_FLOAT_EQ(input.PointerPosition().x, 130);
}

// A press sets the position without adding to the delta. In the first frame 10 to 20 to 25 gives
// 15. In the second, the jump from 25 to 300 is left out and only 300 to 305 counts; otherwise a
// new touch would swing anything steered by the delta.
TEST_F(InputTest, TouchLandingElsewhereIsNotMovement) {
    Frame({Down(10, 10), Move(20, 10), Up(25, 10)});
    EXPECT_FLOAT_EQ(input.PointerDelta().x, 15) << "moves and the release point count";
    Frame({Down(300, 400), Move(305, 400)});
    EXPECT_FLOAT_EQ(input.PointerDelta().x, 5);
    EXPECT_FLOAT_EQ(input.PointerDelta().y, 0);
}

TEST_F(InputTest, TouchCountFollowsTheTouch) {
    EXPECT_EQ(input.TouchCount(), 0);
    Frame({Down(1, 1)});
    EXPECT_EQ(input.TouchCount(), 1);
    Frame({});
    EXPECT_EQ(input.TouchCount(), 1);
    Frame({Up(1, 1)});
    EXPECT_EQ(input.TouchCount(), 1) << "the ending frame still sees the touch";
    Frame({});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, AnyKeyDownOnlyOnThePressFrame) {
    Frame({Press(Key::F5)});
    EXPECT_TRUE(input.AnyKeyDown());
    Frame({});
    EXPECT_FALSE(input.AnyKeyDown());
    Frame({Down(3, 3)});
    EXPECT_TRUE(input.AnyKeyDown()) << "a tap starts the game too";
}

// Unlike the press flags, a quit request is not cleared by the next frame, so a game may check it
// late.
TEST_F(InputTest, QuitStaysRequested) {
    Frame({});
    EXPECT_FALSE(input.QuitRequested());
    Frame({{.kind = InputEvent::Kind::Quit}});
    Frame({});
    EXPECT_TRUE(input.QuitRequested());
}

TEST_F(InputTest, RawKeyAxes) {
    struct Case {
        std::vector<Key> held;
        float horizontal;
        float vertical;
    };
    // Two keys on the same side do not add up: A and Left still give -1. Keys on opposite sides
    // cancel to 0, and the two axes do not affect each other.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{Key::Left}, -1, 0},
        {{Key::A}, -1, 0},
        {{Key::Right}, 1, 0},
        {{Key::D}, 1, 0},
        {{Key::Left, Key::D}, 0, 0},
        {{Key::A, Key::Left}, -1, 0},
        {{Key::Up}, 0, 1},
        {{Key::W}, 0, 1},
        {{Key::Down}, 0, -1},
        {{Key::S}, 0, -1},
        {{Key::Right, Key::S}, 1, -1},
    };
    for (const Case& c : cases) {
        // A new Input for each case, as keys held in one case would otherwise still be down in the
        // next.
        Input fresh;
        std::vector<InputEvent> events;
        for (Key key : c.held) events.push_back(Press(key));
        fresh.BeginFrame(events);
        SCOPED_TRACE(::testing::Message() << "held " << c.held.size() << " keys, first "
                                          << (c.held.empty() ? "" : KeyName(c.held[0])));
        EXPECT_EQ(fresh.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(fresh.GetAxisRaw("Vertical"), c.vertical);
    }
}

// The axis moves 10 per second both ways, starting in the frame of the press itself: 0.05 s × 10 =
// 0.5. The raw value jumps to its target at once.
TEST_F(InputTest, SmoothedAxisSettlesWithinATenthOfASecond) {
    Frame({Press(Key::Right)}, 0.05f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
    Frame({}, 0.05f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
    Frame({}, 0.05f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1) << "never overshoots";

    Frame({Release(Key::Right)}, 0.05f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
    Frame({}, 0.05f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);
}

// On reversal the axis first drops to 0 and then moves 0.05 × 10 the other way, giving -0.5.
// Without the snap it would still read 0.5, towards the old side.
TEST_F(InputTest, SmoothedAxisSnapsThroughZeroOnReverse) {
    Frame({Press(Key::D)}, 0.1f);
    ASSERT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
    Frame({Release(Key::D), Press(Key::A)}, 0.05f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.5f);
}

// Repeats the press each frame, which must not restart the smoothing. At 10 per second, seven
// default frames reach 1 as long as a frame lasts at least 1/70 s.
TEST_F(InputTest, SmoothingAtSixtyFramesPerSecond) {
    for (int frame = 0; frame < 7; ++frame) Frame({Press(Key::Up)});
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
}

// Mouse axes are the frame's movement times the sensitivity, without smoothing: 30 × 0.1 = 3 and
// -20 × 0.1 = -2. With the sensitivity at 0.5, a movement of 10 reads 5. The first move only sets
// the starting position.
TEST_F(InputTest, MouseAxesScalePointerMovement) {
    Frame({Move(200, 200)});
    Frame({Move(230, 180)});
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 3);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2);

    ASSERT_TRUE(input.SetAxisSensitivity("Mouse X", 0.5f));
    Frame({Move(240, 180)});
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5);
    Frame({});
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0) << "a still pointer reads 0 at once";
    // An unknown axis name changes nothing and is reported by the false result.
    EXPECT_FALSE(input.SetAxisSensitivity("Mouse Z", 1));
}

TEST_F(InputTest, DefaultButtons) {
    struct Case {
        const char* button;
        std::vector<InputEvent> press;
        std::vector<InputEvent> release;
    };
    // Fire1 appears twice because either the pointer or the left Ctrl key triggers it.
    const std::vector<Case> cases = {
        {"Fire1", {Down(4, 4)}, {Up(4, 4)}},
        {"Fire1", {Press(Key::LeftCtrl)}, {Release(Key::LeftCtrl)}},
        {"Jump", {Press(Key::Space)}, {Release(Key::Space)}},
        {"Run", {Press(Key::LeftShift)}, {Release(Key::LeftShift)}},
        {"Submit", {Press(Key::Enter)}, {Release(Key::Enter)}},
        {"Cancel", {Press(Key::Escape)}, {Release(Key::Escape)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Input fresh;
        fresh.BeginFrame(c.press);
        EXPECT_TRUE(fresh.GetButtonDown(c.button));
        EXPECT_TRUE(fresh.GetButton(c.button));
        EXPECT_FALSE(fresh.GetButtonUp(c.button));
        // An empty frame between press and release shows that the button stays held while its down
        // flag lasts one frame.
        fresh.BeginFrame({});
        EXPECT_FALSE(fresh.GetButtonDown(c.button));
        EXPECT_TRUE(fresh.GetButton(c.button));
        fresh.BeginFrame(c.release);
        EXPECT_FALSE(fresh.GetButton(c.button));
        EXPECT_TRUE(fresh.GetButtonUp(c.button));
    }
}

TEST_F(InputTest, ButtonsDoNotRespondToOtherKeys) {
    Frame({Press(Key::Space), Down(0, 0)});
    EXPECT_FALSE(input.GetButton("Submit"));
    EXPECT_FALSE(input.GetButtonDown("Cancel"));
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButton("Jump ")) << "names match exactly";
}

TEST_F(InputTest, UnknownNamesReadAsNothing) {
    // A key and the pointer are held, so the zeros below come from the unknown names and not from
    // idle input.
    Frame({Press(Key::Right), Down(0, 0)});
    EXPECT_EQ(input.GetAxis("Steer"), 0);
    EXPECT_EQ(input.GetAxisRaw(""), 0);
    EXPECT_FALSE(input.GetButton("Pause"));
    EXPECT_FALSE(input.GetButtonDown("Pause"));
    EXPECT_FALSE(input.GetButtonUp("Pause"));
}

TEST_F(InputTest, GamesAddAndRebindBindings) {
    input.AddButton({.name = "Pause", .keys = {Key::P, Key::Escape}});
    // Adding a name that already exists replaces its keys instead of extending them, so Space
    // stops working for Jump.
    input.AddButton({.name = "Jump", .keys = {Key::W}});
    input.AddAxis(
        {.name = "Steer", .negative = {Key::Q}, .positive = {Key::E}, .sensitivity = 5, .gravity = 20});

    // Sensitivity sets the speed towards a held key and gravity the speed back to 0: here 0.1 s ×
    // 5 = 0.5, and after the release below 0.01 s × 20 = 0.2 is taken off, leaving 0.3.
    Frame({Press(Key::Escape), Press(Key::Space), Press(Key::E)}, 0.1f);
    EXPECT_TRUE(input.GetButtonDown("Pause"));
    EXPECT_FALSE(input.GetButton("Jump")) << "Space no longer jumps once Jump is rebound";
    EXPECT_EQ(input.GetAxisRaw("Steer"), 1);
    EXPECT_FLOAT_EQ(input.GetAxis("Steer"), 0.5f);
    Frame({Release(Key::E), Press(Key::W)}, 0.01f);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(input.GetAxis("Steer"), 0.3f);

    // The value is read with no frame in between, so the reset happens in AddAxis itself.
    input.AddAxis({.name = "Steer", .negative = {Key::Q}, .positive = {Key::E}});
    EXPECT_EQ(input.GetAxis("Steer"), 0) << "a replaced axis starts over";
}

}  // namespace
}  // namespace engine
