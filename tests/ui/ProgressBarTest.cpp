/*
 * Checks how a ProgressBar shows itself and moves its fill. The fixture wires a TestBar to a
 * content object and a fill image, and the tests then call SetActive and SetValue and step time to
 * watch the fill. SetValue stores the target at once, moves the shown value over 0.3 seconds or
 * immediately, and returns a promise that resolves on arrival.
 */
#include <gmock/gmock.h>

#include "WidgetFixture.h"
#include "ui/ProgressBar.h"

namespace widgettest {
namespace {

/// A bar whose authored references tests set, and whose ActiveSelf they choose.
class TestBar : public ProgressBar {
public:
    using ProgressBar::content;
    using ProgressBar::fill;
    using ProgressBar::slider;
    bool activeSelf = true;
    bool ActiveSelf() const override { return activeSelf; }
};

class ProgressBarTest : public WidgetFixture {
protected:
    // The bar sits on an object of its own, so hiding the content does not deactivate the bar. The
    // fill begins at 1 so that a later 0 proves the bar wrote it.
    ProgressBarTest()
        : root(Element("bar", Canvas()).GetSceneObject()),
          fill(Image("fill", root.GetTransform(), {0, 0})),
          bar(Create("controller").AddComponent<TestBar>()) {
        fill.type = engine::ImageType::Filled;
        fill.fillAmount = 1;
        bar.content = &root.GetTransform();
        bar.fill = &fill;
        StepFrames(1);  // the bar's first frame applies its state
    }

    // Declared before `fill`, because members are built in this order and the fill image is made
    // as a child of this object.
    engine::SceneObject& root;
    engine::UiImage& fill;
    TestBar& bar;
};

TEST_F(ProgressBarTest, StartsHiddenAndEmptyAndShowsOnlyWhileActiveAndActiveSelf) {
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FLOAT_EQ(fill.fillAmount, 0) << "the shown value starts at 0";

    bar.SetActive(true, true);
    EXPECT_TRUE(root.ActiveSelf());
    bar.SetActive(false, false);
    EXPECT_FALSE(root.ActiveSelf());

    bar.activeSelf = false;
    bar.SetActive(true, false);
    EXPECT_TRUE(bar.Active());
    EXPECT_FALSE(root.ActiveSelf()) << "ActiveSelf false keeps the bar hidden";
}

TEST_F(ProgressBarTest, AnimatedValueMovesOverThreeTenthsOfASecondAndThenResolves) {
    bool arrived = false;
    bar.SetValue(0.5f, false).Then([&] { arrived = true; });
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f) << "the target is stored at once";
    EXPECT_FLOAT_EQ(fill.fillAmount, 0);

    StepSeconds(0.15);
    EXPECT_GT(fill.fillAmount, 0);
    EXPECT_LT(fill.fillAmount, 0.5f);
    EXPECT_FALSE(arrived);

    // The extra sixtieth of a second is one more frame, so rounding in the frame times cannot
    // leave the animation just short of its end.
    StepSeconds(0.15 + 1.0 / 60);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.5f);
    EXPECT_TRUE(arrived);
}

TEST_F(ProgressBarTest, InstantValueShowsAtOnceAndLeavesAnInterruptedAnimationPendingForEver) {
    engine::Promise<> interrupted = bar.SetValue(0.5f, false);
    StepSeconds(0.1);

    engine::Promise<> instant = bar.SetValue(1, true);
    EXPECT_FLOAT_EQ(fill.fillAmount, 1);
    EXPECT_EQ(instant.GetState(), engine::PromiseState::Resolved);

    // Runs well past the point where the first animation would have ended, so a late write of 0.5
    // would be caught.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(fill.fillAmount, 1) << "the killed animation no longer writes";
    EXPECT_EQ(interrupted.GetState(), engine::PromiseState::Pending);
}

TEST_F(ProgressBarTest, SliderFollowsTheShownValue) {
    engine::SceneObject& sliderObject = Element("slider", Canvas()).GetSceneObject();
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    bar.slider = &slider;
    bar.SetValue(0.25f, true);
    EXPECT_FLOAT_EQ(slider.value, 0.25f);
}

TEST_F(ProgressBarTest, DestroyingTheBarMidAnimationEndsTheAnimation) {
    engine::Promise<> promise = bar.SetValue(1, false);
    StepFrames(2);
    GetWorld().Destroy(bar.GetSceneObject());
    StepSeconds(0.5);
    // Destroying the bar does not settle the promise, so code waiting on it never continues.
    EXPECT_EQ(promise.GetState(), engine::PromiseState::Pending);
}

}  // namespace
}  // namespace widgettest
