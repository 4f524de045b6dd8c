/*
 * Runs a world inside a real SDL window and checks when the run stops, what size the application
 * screen takes and what state the world is left in. SetUp holds the video subsystem open around
 * the test body, and TearDown releases it after the base fixture's own TearDown. The tests set
 * limits in WindowOptions, call RunWindowed and then read the world's clock and application
 * values, which outlive the window.
 */
#include <gmock/gmock.h>

#include <SDL2/SDL.h>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsFixture.h"
#include "platform/render/RenderDemo.h"

namespace engine::testing {
namespace {

// Needs a display (run under xvfb-run); skipped without one.
class WindowedRunTest : public WorldFixture {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY: run under xvfb-run for window tests";
        // Holding the video system open keeps the display's GL driver loaded until TearDown can keep it for good.
        videoHeld_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    void TearDown() override {
        WorldFixture::TearDown();
        // GoogleTest calls TearDown even when SetUp skipped, so a test without a display ends here
        // and releases no subsystem it did not take.
        if (!videoHeld_) return;
        KeepLoadedLibraries();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // SDL_WasInit(0) gives the mask of subsystems still running, so SDL shuts down fully once
        // no other holder is left.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }

    bool videoHeld_ = false;
    // The windowed run uses the display's own driver even when a test before set the off-screen one.
    ScopedEnvironment driver_{"SDL_VIDEODRIVER", nullptr};
};

TEST_F(WindowedRunTest, TheDemoSceneRunsInAWindowAndTheScreenshotHookCapturesIt) {
    BuildRenderDemo(GetWorld());
    const auto shot = directory_.Path() / "demo.png";
    // The capture at frame 30 also asks for a quit, so the run ends there and not at the limit of
    // 100 set below.
    RenderSystem::Of(GetWorld()).ScheduleScreenshot({shot, 30, true});
    WindowOptions options;
    options.frames = 100;
    options.vsync = false;
    const std::optional<uint64_t> frames = RunWindowed(GetWorld(), options);
    ASSERT_TRUE(frames) << "the window did not open";
    EXPECT_EQ(*frames, 30u) << "quit after the capture";
    EXPECT_EQ(GetWorld().GetApplication().screenWidth, 540);
    EXPECT_EQ(GetWorld().GetApplication().screenHeight, 960);
    EXPECT_FALSE(RenderSystem::Of(GetWorld()).HasGraphics()) << "the window's graphics go with it";

    Image image;
    ASSERT_TRUE(Image::Load(shot, image));
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    if (const char* keep = std::getenv("BRICKROAD_KEEP_SCREENSHOT")) std::filesystem::copy_file(shot, keep,
        std::filesystem::copy_options::overwrite_existing);
}

// Resizes the window the frame is drawn into, as a player dragging its corner would.
class WindowResizer : public Component {
protected:
    void Update() override {
        // Testing for one exact frame sends the request once, and the rest of the 40 frames leave
        // time for the new size to arrive.
        if (GetTime().frameCount == 3) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 400);
    }
};

TEST_F(WindowedRunTest, ResizingTheWindowResizesTheApplicationScreen) {
    Create("resizer").AddComponent<WindowResizer>();
    WindowOptions options;
    options.frames = 40;
    options.vsync = false;
    ASSERT_TRUE(RunWindowed(GetWorld(), options));
    EXPECT_EQ(GetWorld().GetApplication().screenWidth, 300);
    EXPECT_EQ(GetWorld().GetApplication().screenHeight, 400);
}

TEST_F(WindowedRunTest, AFrameLimitEndsTheRunAndTheWorldGoesOnHeadless) {
    WindowOptions options;
    options.frames = 3;
    options.hidden = true;
    EXPECT_EQ(RunWindowed(GetWorld(), options), 3u);
    StepFrames(2);
    // 3 windowed frames and 2 headless ones make 5, so the run must not reset the world's clock.
    EXPECT_EQ(GetWorld().GetTime().frameCount, 5u);
}

TEST_F(WindowedRunTest, AFixedFrameDeltaRunsTheWindowedClockAsAHeadlessRunWould) {
    WindowOptions options;
    options.frames = 30;
    options.hidden = true;
    options.vsync = false;
    options.fixedFrameDelta = 1.0f / 60.0f;
    ASSERT_TRUE(RunWindowed(GetWorld(), options));
    EXPECT_EQ(GetWorld().GetTime().deltaTime, 1.0f / 60.0f) << "not the real time the frame took";
    // 30 frames of 1/60 s make 0.5 s; the tolerance takes up the rounding of 1/60 as a float.
    EXPECT_NEAR(GetWorld().GetTime().time, 0.5, 1e-6);
}

}  // namespace
}  // namespace engine::testing
