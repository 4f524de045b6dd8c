/*
 * Feeds scripted finger presses to an on-screen joystick and checks three results: the raw and
 * limited input, where the stick is drawn, and the values its listeners receive. Each test makes a
 * stick on a shared canvas, schedules presses by frame number and then steps exactly as many
 * frames as the script needs to reach the moment under test. The distances used give the stick a
 * radius of 100 pixels, so a drag of 50 reads 0.5. Checks read the last value raised, so a frame
 * must have run after subscribing.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "JoystickFixture.h"

namespace charactertest {
namespace {

/// Keeps every value the joystick raised.
class Heard : public engine::Component {
  public:
    // Kept in the order raised. Calling back() on an empty list is undefined, so a test steps at
    // least one frame between Listen or clear() and reading it.
    std::vector<glm::vec2> values;
    // The component passes itself as the owner of the subscription; RemoveListener later finds it
    // by that owner, and a repeated call does not add a second one.
    void Listen(TouchJoystick& stick) {
        stick.onInput.AddListener(*this, [this](glm::vec2 value) { values.push_back(value); });
    }
};

class TouchJoystickTest : public JoystickFixture {
  protected:
    TouchJoystickTest() : canvas(MakeCanvas()), heard(Create("Listener").AddComponent<Heard>()) {}

    // The tolerance absorbs float rounding, as in 30 / 100 against 0.3f. The text in what tells
    // apart several checks made in the same frame.
    static void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    }
    static glm::vec2 Centre(const engine::RectTransform& rect) { return rect.ScreenRect().Center(); }

    engine::RectTransform& canvas;
    Heard& heard;
};

// Both modes agree on the frame of the move and part on the next one, once the dynamic origin has
// followed the finger.
TEST_F(TouchJoystickTest, ADragPastTheRadiusIsLimitedInStaticModeAndDragsTheOriginInDynamicMode) {
    struct Case {
        TouchJoystick::Mode mode;
        glm::vec2 rawNextFrame;
        glm::vec2 originNextFrame;
    };
    // The finger is held at x = 400. Static keeps its origin at 200, so raw input stays (400 -
    // 200) / 100 = 2. Dynamic pulls the origin along until the finger is one radius away, at 300,
    // and raw input becomes (400 - 300) / 100 = 1.
    const Case cases[] = {{TouchJoystick::Mode::Static, {2, 0}, {200, 300}},
                          {TouchJoystick::Mode::Dynamic, {1, 0}, {300, 300}}};
    for (const Case& c : cases) {
        TouchJoystick& stick = MakeJoystick(canvas, c.mode);
        heard.Listen(stick);
        // The release is due on the 41st frame. The checks below use 33 frames, so they see a held
        // finger, and the last 10 carry the script past the release before the next stick is made.
        Play(fmt::format("{} down 200 300\n{} move 400 300\n{} up 400 300", At(), At(1), At(40)));
        StepFrames(2);
        ExpectVec(stick.RawInput(), {2, 0}, "two radii to the right");
        ExpectVec(stick.Input(), {1, 0}, "limited by the curve");
        ExpectVec(heard.values.back(), {1, 0}, "raised with the output");
        ExpectVec(stick.thumbstick->anchoredPosition, {kRadius, 0}, "the thumb stays on the ring");

        StepFrames(1);
        ExpectVec(stick.RawInput(), c.rawNextFrame, "the held finger, a frame later");
        // The drawn stick follows its origin smoothly.
        StepFrames(30);
        // One pixel of slack is allowed because smoothing approaches the origin without having to
        // land on it exactly.
        const glm::vec2 drawn = Centre(*stick.joystick);
        EXPECT_NEAR(drawn.x, c.originNextFrame.x, 1) << "origin";
        EXPECT_NEAR(drawn.y, c.originNextFrame.y, 1) << "origin";
        StepFrames(10);
        stick.GetSceneObject().SetActive(false);
        // Cleared after the stick is switched off, so nothing it raised can be taken for a value
        // of the next case.
        heard.values.clear();
    }
}

TEST_F(TouchJoystickTest, IsDrawnWhereTheFingerWentDownWithItsRingAndItsThumbOnTheDrag) {
    TouchJoystick& stick = MakeJoystick(canvas);
    StepFrames(1);
    EXPECT_FALSE(stick.joystick->GetSceneObject().ActiveSelf()) << "hidden until touched";
    Play(fmt::format("{} down 150 600\n{} move 180 560", At(), At(1)));
    StepFrames(2);
    EXPECT_TRUE(stick.joystick->GetSceneObject().ActiveSelf());
    ExpectVec(Centre(*stick.joystick), {150, 600}, "root under the press");
    ExpectVec(stick.ring->Size(), {2 * kRadius, 2 * kRadius}, "ring across the diameter");
    ExpectVec(Centre(*stick.thumbstick), {180, 560}, "thumb under the finger");
    // The drag is (30, -40), 50 pixels long and inside the radius, so dividing by 100 gives the
    // output with no limiting.
    ExpectVec(stick.Input(), {0.3f, -0.4f}, "within the radius the output is the drag over the radius");
}

TEST_F(TouchJoystickTest, APressOnTheUiLayerStartsNoTouch) {
    struct Case {
        int layer;
        bool touches;
    };
    // The two passes differ only in the button's layer, which shows that the layer, not the button
    // itself, decides whether a press counts.
    for (const Case c : {Case{engine::Layers::kUI, false}, Case{engine::Layers::kDefault, true}}) {
        engine::Button& button = MakeButton(canvas, {0, 0}, {200, 200});
        button.GetSceneObject().SetLayer(c.layer);
        TouchJoystick& stick = MakeJoystick(canvas);
        heard.Listen(stick);
        Play(fmt::format("{} down 100 100\n{} move 190 100\n{} up 190 100", At(), At(1), At(2)));
        StepFrames(2);
        EXPECT_EQ(stick.Down(), c.touches) << "layer " << c.layer;
        EXPECT_EQ(stick.joystick->GetSceneObject().ActiveSelf(), c.touches) << "layer " << c.layer;
        // A stick without a touch still raises zero, so there is a last value to read in the
        // blocked case too. In the other case 90 pixels of drag give 0.9.
        ExpectVec(heard.values.back(), c.touches ? glm::vec2(0.9f, 0) : glm::vec2(0), "heard");
        // Plays the scripted release, so the finger is up before the next pass presses again.
        StepFrames(1);
        button.GetSceneObject().SetActive(false);
        stick.GetSceneObject().SetActive(false);
    }
}

TEST_F(TouchJoystickTest, ReleasingOrDisablingReadsZeroAtOnce) {
    TouchJoystick& stick = MakeJoystick(canvas);
    heard.Listen(stick);
    // Two drags in one script: frames 1 and 2 press and move, frame 3 releases, frames 4 and 5
    // press and move again. The steps of 2, 1 and 2 frames below stop at the end of each stage.
    Play(fmt::format("{} down 200 300\n{} move 250 300\n{} up 250 300\n{} down 200 300\n{} move 250 300",
                     At(), At(1), At(2), At(3), At(4)));
    StepFrames(2);
    ExpectVec(heard.values.back(), {0.5f, 0}, "dragging");
    StepFrames(1);
    ExpectVec(stick.Input(), {0, 0}, "released this frame");
    ExpectVec(heard.values.back(), {0, 0}, "released this frame");
    EXPECT_FALSE(stick.joystick->GetSceneObject().ActiveSelf());

    StepFrames(2);
    ExpectVec(heard.values.back(), {0.5f, 0}, "dragging again");
    // No frame is stepped before the check, so the zero has to be raised inside this call; a
    // listener that keeps the last value would otherwise go on moving.
    stick.SetEnabled(false);
    ExpectVec(heard.values.back(), {0, 0}, "disabled");
}

TEST_F(TouchJoystickTest, AListenerAddedTwiceByOneOwnerIsHeardOnce) {
    TouchJoystick& stick = MakeJoystick(canvas);
    heard.Listen(stick);
    heard.Listen(stick);
    EXPECT_EQ(stick.onInput.ListenerCount(), 1u);
    // An untouched stick raises one value in a frame. Two live subscriptions would have stored
    // two.
    StepFrames(1);
    EXPECT_EQ(heard.values.size(), 1u);
    stick.onInput.RemoveListener(heard);
    EXPECT_EQ(stick.onInput.ListenerCount(), 0u);
}

}  // namespace
}  // namespace charactertest
