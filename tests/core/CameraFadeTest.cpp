/*
 * Drives the screen fade inside a test world and checks the overlay object it builds, its opacity
 * and whether it is active. GetCanvas() creates the overlay on demand and returns the same object
 * until a setting changes or the camera above it is destroyed. FadeOut brings the CanvasGroup
 * alpha to 1 and FadeIn brings it to 0. Timed fades advance only as frames are stepped, so a
 * result must be read after enough steps.
 */
#include <gtest/gtest.h>

#include "core/CameraFade.h"
#include "platform/render/Camera.h"
#include "support/WorldFixture.h"

namespace {

// The quitting flag is static and outlives a test's world, so a value left by one test would reach
// the next if it were not cleared.
class CameraFadeTest : public engine::testing::WorldFixture {
  protected:
    // Each test is a new process as far as the persistent fade is concerned.
    CameraFadeTest() { CameraFade::applicationIsQuitting = false; }
    ~CameraFadeTest() override { CameraFade::applicationIsQuitting = false; }

    CameraFade& Fade() { return *CameraFade::Instance(); }
    float Opacity() { return Fade().GetCanvas()->GetComponent<engine::CanvasGroup>()->alpha; }
    bool Shown() { return Fade().GetCanvas()->ActiveSelf(); }
};

TEST_F(CameraFadeTest, TheOverlayIsBuiltOnFirstUseUnderTheMainCameraAndHidden) {
    auto& camera = Create("Main Camera").AddComponent<engine::Camera>();
    engine::SceneObject* overlay = Fade().GetCanvas();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetTransform().Parent(), &camera.GetTransform());
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(overlay->GetComponent<engine::Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(overlay->GetComponent<engine::UiImage>()->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(Fade().GetCanvas(), overlay) << "unchanged settings keep the overlay";
}

TEST_F(CameraFadeTest, ZeroDurationsCoverAndClearAtOnce) {
    Fade().FadeOut(0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Opacity(), 1);
    StepFrames(2);
    EXPECT_EQ(Opacity(), 1) << "the picture stays covered";
    Fade().FadeIn(0);
    EXPECT_EQ(Opacity(), 0);
    StepFrames(2);
    EXPECT_FALSE(Shown()) << "the overlay hides once the fade-in ends";
}

TEST_F(CameraFadeTest, ANegativeDurationFadesOverTheAuthoredOne) {
    const engine::tween::Sequence fade = Fade().FadeOut(-1);
    EXPECT_FLOAT_EQ(fade.Duration(), 0.3f);
    EXPECT_EQ(Opacity(), 0);
    StepSeconds(0.15);
    EXPECT_GT(Opacity(), 0.2f);
    EXPECT_LT(Opacity(), 0.8f);
    // 0.15 s plus 0.25 s makes 0.4 s, past the 0.3 s duration, so the alpha has settled at exactly
    // 1.
    StepSeconds(0.25);
    EXPECT_EQ(Opacity(), 1);
}

TEST_F(CameraFadeTest, OnlyAChangedSettingRebuildsTheOverlay) {
    Fade().canvasSortingOrder(50);
    engine::SceneObject* overlay = Fade().GetCanvas();
    EXPECT_EQ(overlay->GetComponent<engine::Canvas>()->sortingOrder, 50);
    Fade().canvasSortingOrder(50);
    Fade().fadeColor({1e-6f, 0, 0, 1});
    EXPECT_EQ(Fade().GetCanvas(), overlay) << "the same values, colours within the tolerance";
    Fade().fadeColor({1, 1, 1, 1});
    engine::SceneObject* rebuilt = Fade().GetCanvas();
    EXPECT_NE(rebuilt, overlay);
    EXPECT_EQ(rebuilt->GetComponent<engine::UiImage>()->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(CameraFadeTest, ANewSceneGetsANewOverlayUnderItsOwnCamera) {
    auto& first = Create("Main Camera").AddComponent<engine::Camera>();
    Fade().FadeOut(0);
    // The overlay is a child of this camera and goes with it, so the next GetCanvas() has to build
    // another. The covered picture from FadeOut(0) is not carried over to it.
    GetWorld().DestroyImmediate(first.GetSceneObject());
    auto& camera = Create("Main Camera").AddComponent<engine::Camera>();
    engine::SceneObject* overlay = Fade().GetCanvas();
    EXPECT_EQ(overlay->GetTransform().Parent(), &camera.GetTransform());
    EXPECT_FALSE(overlay->ActiveSelf());
}

}  // namespace
