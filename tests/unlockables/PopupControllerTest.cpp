/*
 * Checks a popup that keeps one registered instance: creation, fading in and out, the order of its
 * hooks and events, and when it blocks input. Tests step time to points before and after the end
 * of the 0.6 second fade, then compare alpha, blocking and the time-stamped entries in calls.
 * IsVisible changes as soon as Show or Hide is called, whereas alpha follows the fade and blocking
 * lasts until a hide has ended. Passing true applies the end state within the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PopupFixture.h"

namespace popuptest {
namespace {

using ::testing::ElementsAre;

using PopupControllerTest = PopupFixture;

TEST_F(PopupControllerTest, TheFirstPopupRegistersAndHidesAtOnceAndACopyDestroysItself) {
    ShopPopup& first = MakePopup();
    EXPECT_EQ(ShopPopup::Instance(), &first);
    EXPECT_FALSE(first.IsVisible());
    EXPECT_EQ(Alpha(first), 0);
    EXPECT_FALSE(Blocking(first));
    EXPECT_TRUE(first.calls.empty()) << "hiding at once calls no hooks";

    ShopPopup& copy = MakePopup("copy");
    // The Ref turns false once the object is destroyed, whereas the plain reference `copy` would
    // dangle after the next frame.
    const engine::Ref<engine::SceneObject> copyObject(copy.GetSceneObject());
    EXPECT_EQ(ShopPopup::Instance(), &first);
    StepFrames(1);
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(ShopPopup::Instance(), &first);

    // Immediate destruction frees the instance at once, so the next popup can register without a
    // frame in between.
    GetWorld().DestroyImmediate(first.GetSceneObject());
    EXPECT_EQ(ShopPopup::Instance(), nullptr);
    ShopPopup& next = MakePopup("next");
    EXPECT_EQ(ShopPopup::Instance(), &next);
}

TEST_F(PopupControllerTest, ShowsInRealTimeWhileTheGameIsPaused) {
    ShopPopup& popup = MakePopup();
    // Scaled time now stands still, so a fade driven by it would never leave its starting alpha.
    GetWorld().GetTime().timeScale = 0;
    StepFrames(1);
    const double start = GetWorld().GetTime().unscaledTime;
    popup.Show();
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_TRUE(Blocking(popup));
    const std::string at = fmt::format("{:.2f}", start);
    EXPECT_THAT(popup.calls, ElementsAre(at + " WillShow", at + " OnWillShow"));
    // Halfway through the fade; the wide bounds below leave the shape of the curve open.
    StepSeconds(0.3);
    EXPECT_GT(Alpha(popup), 0.1f);
    EXPECT_LT(Alpha(popup), 0.99f);
    EXPECT_EQ(popup.calls.size(), 2u);
    // 0.3 + 0.31 = 0.61 seconds, just past the end of the fade.
    StepSeconds(0.31);
    EXPECT_EQ(Alpha(popup), 1);
    const std::string done = fmt::format("{:.2f}", start + 0.6);
    EXPECT_THAT(popup.calls,
                ElementsAre(at + " WillShow", at + " OnWillShow", done + " DidShow", done + " OnDidShow"));
}

TEST_F(PopupControllerTest, HidingFadesOutThenStopsBlocking) {
    ShopPopup& popup = MakePopup();
    popup.Show(true);
    EXPECT_EQ(Alpha(popup), 1);
    EXPECT_TRUE(Blocking(popup));
    popup.Hide();
    EXPECT_FALSE(popup.IsVisible());
    StepSeconds(0.5);
    EXPECT_TRUE(Blocking(popup)) << "still blocking while it fades";
    StepSeconds(0.15);
    EXPECT_EQ(Alpha(popup), 0);
    EXPECT_FALSE(Blocking(popup));
    // The list begins with the hide although Show(true) ran first: an instant toggle of a popup
    // with an overlay logs no calls.
    EXPECT_THAT(popup.calls, ElementsAre(::testing::EndsWith(" WillHide"), ::testing::EndsWith(" OnWillHide"),
                                         ::testing::EndsWith(" DidHide"), ::testing::EndsWith(" OnDidHide")));
}

TEST_F(PopupControllerTest, ShowingAShownPopupRaisesItsEventsAgain) {
    ShopPopup& popup = MakePopup();
    popup.Show();
    StepSeconds(0.7);
    popup.calls.clear();
    popup.Show();
    StepSeconds(0.7);
    EXPECT_EQ(Alpha(popup), 1);
    EXPECT_THAT(popup.calls, ElementsAre(::testing::EndsWith(" WillShow"), ::testing::EndsWith(" OnWillShow"),
                                         ::testing::EndsWith(" DidShow"), ::testing::EndsWith(" OnDidShow")));
}

TEST_F(PopupControllerTest, ShowingDuringAHideEndsVisibleAndBlockingWhileTheHideStillReportsItsEnd) {
    ShopPopup& popup = MakePopup();
    popup.Show(true);
    popup.Hide();
    StepSeconds(0.3);
    popup.calls.clear();
    popup.Show();
    EXPECT_TRUE(popup.IsVisible());
    // Counted from Hide, the show starts at 0.3 and this point is 0.65. The hide has ended at 0.6,
    // but the show runs until 0.9, so DidHide is logged and DidShow is not yet.
    StepSeconds(0.35);
    EXPECT_THAT(popup.calls, ElementsAre(::testing::EndsWith(" WillShow"), ::testing::EndsWith(" OnWillShow"),
                                         ::testing::EndsWith(" DidHide"), ::testing::EndsWith(" OnDidHide")));
    EXPECT_TRUE(Blocking(popup)) << "the hide's end leaves the input blocking of the show that followed it";
    StepSeconds(0.3);
    EXPECT_EQ(Alpha(popup), 1);
    EXPECT_TRUE(Blocking(popup));
    EXPECT_THAT(popup.calls.back(), ::testing::EndsWith(" OnDidShow"));
}

TEST_F(PopupControllerTest, AnInstantToggleTakesTheOverlayFromARunningFade) {
    ShopPopup& popup = MakePopup();
    popup.Show();
    StepSeconds(0.2);
    popup.Hide(true);
    EXPECT_EQ(Alpha(popup), 0);
    // 0.7 seconds after Show, its fade would have finished; had it kept running, alpha would be 1
    // again.
    StepSeconds(0.5);
    EXPECT_EQ(Alpha(popup), 0);
    EXPECT_FALSE(Blocking(popup));
}

TEST_F(PopupControllerTest, TheCloseButtonHidesOnceAndOnlyWhileThePopupIsEnabled) {
    ShopPopup& popup = MakePopup();
    popup.Show(true);
    popup.SetEnabled(false);
    // Enabling a second time must not connect the button twice, or one click would log the hide
    // calls twice. No time is stepped, so the DidHide pair is still absent.
    popup.SetEnabled(true);
    Click(popup);
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_THAT(popup.calls,
                ElementsAre(::testing::EndsWith(" WillHide"), ::testing::EndsWith(" OnWillHide")));

    popup.Show(true);
    popup.SetEnabled(false);
    Click(popup);
    EXPECT_TRUE(popup.IsVisible());
}

TEST_F(PopupControllerTest, ThePopupShownLastIsDrawnAboveItsSiblings) {
    engine::SceneObject& canvas = Create("canvas");
    canvas.AddComponent<engine::RectTransform>();
    ShopPopup& shop = MakePopup("shop", &canvas.GetTransform());
    engine::SceneObject& hud = Create("hud");
    hud.GetTransform().SetParent(&canvas.GetTransform());
    shop.Show();
    // The popup was added before the hud, at index 0, and showing it moves it to the end.
    EXPECT_EQ(shop.GetTransform().SiblingIndex(), 1u);
    hud.GetTransform().SetAsLastSibling();
    shop.Hide();
    EXPECT_EQ(shop.GetTransform().SiblingIndex(), 0u) << "hiding leaves the order alone";
}

TEST_F(PopupControllerTest, WithoutAnOverlayItHidesQuietlyOnCreationAndTogglesAtOnceWithAnError) {
    ShopPopup& popup = MakePopup("bare", nullptr, false);
    EXPECT_TRUE(log_.Lines().empty());
    popup.Show();
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_TRUE(log_.Contains("popup bare has no overlay to fade; it shows at once"));
    // All four entries arrive within Show, with no time stepped. Falling back to an immediate
    // toggle still reports both the start and the end, unlike Show(true) with an overlay.
    EXPECT_THAT(popup.calls, ElementsAre(::testing::EndsWith(" WillShow"), ::testing::EndsWith(" OnWillShow"),
                                         ::testing::EndsWith(" DidShow"), ::testing::EndsWith(" OnDidShow")));
}

}  // namespace
}  // namespace popuptest
