#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/object/EngineSystem.h"
#include "platform/render/Batch2D.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

namespace engine {

namespace gl {
class Renderer;
}

struct GraphicsOptions {
    /// Multisampling of the frame (clamped to what the driver offers; 0 turns it off).
    int samples = 4;
    /// Side of the sun's square shadow map, in texels.
    int shadowResolution = 2048;
};

/// The frame to save as a PNG, from the command line or a test.
struct ScreenshotOptions {
    std::filesystem::path file;
    /// 1 is the first frame the world runs.
    uint64_t frame = 1;
    /// Asks the application to quit once the file is written.
    bool quitAfterCapture = false;
};

/// Draws every enabled camera, then the screen overlay, at the render step of the frame, once a window backend
/// has attached a graphics device. Without one it draws nothing and costs nothing, so headless runs may keep it;
/// the settings, the overlay batch and the debug overlay's toggle work either way.
class RenderSystem : public EngineSystem {
public:
    /// The world's render system, added on first use. Add it while setting the world up, not from inside a frame.
    static RenderSystem& Of(World& world);

    RenderSystem();
    ~RenderSystem() override;

    RenderSettings& Settings() { return settings_; }
    /// Screen-space drawing for this frame: fill it before the render step (at the layout step); it is drawn over
    /// every camera and then cleared.
    Batch2D& Overlay() { return overlay_; }
    DebugOverlay& Debug() { return debug_; }

    /// Starts drawing with `device`, whose context must be current. False (logged, nothing attached) when the
    /// shaders do not build. A device attached before is let go first.
    bool AttachGraphics(std::shared_ptr<GraphicsDevice> device, const GraphicsOptions& options = {});
    /// Frees every GPU resource while the device is still there, then lets it go.
    void DetachGraphics();
    bool HasGraphics() const { return renderer_ != nullptr; }

    /// Saves the given frame (or the first one drawn after it) to a PNG file; without graphics the frame
    /// passes with a warning. A file that cannot be written still ends the run when `quitAfterCapture` asks
    /// for it.
    void ScheduleScreenshot(ScreenshotOptions options) { screenshot_ = std::move(options); }
    /// True once a screenshot was due and its file could not be written (logged).
    bool ScreenshotFailed() const { return screenshotFailed_; }
    /// The last frame drawn, rows from the top. False when there are no graphics.
    bool ReadFrame(Image& out) const;
    const RenderStats& Stats() const { return stats_; }

    void OnLayout(World& world) override;
    void OnRender(World& world) override;
    void OnShutdown(World& world) override;

private:
    void TakeDueScreenshot(World& world);

    RenderSettings settings_;
    Batch2D overlay_;
    DebugOverlay debug_;
    RenderStats stats_;
    std::optional<ScreenshotOptions> screenshot_;
    bool screenshotFailed_ = false;
    std::shared_ptr<GraphicsDevice> device_;
    std::unique_ptr<gl::Renderer> renderer_;
};

}  // namespace engine
