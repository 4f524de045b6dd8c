/*
 * Connects a world to the renderer and its graphics device, and saves a scheduled screenshot. Each
 * frame the layout step updates the debug overlay; the render step then draws the world with the
 * overlay batch, presents it if the device has somewhere to show it, clears the batch and takes a
 * screenshot that is due. The device and renderer are either both set or both null, which is why
 * checking the renderer is enough before using the device.
 */
#include "platform/render/RenderSystem.h"

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/gl/Renderer.h"

namespace engine {

RenderSettings& RenderSettings::Of(World& world) { return RenderSystem::Of(world).Settings(); }

RenderSystem& RenderSystem::Of(World& world) {
    if (auto* system = world.GetSystem<RenderSystem>()) return *system;
    return world.AddSystem<RenderSystem>();
}

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() { DetachGraphics(); }

bool RenderSystem::AttachGraphics(std::shared_ptr<GraphicsDevice> device, const GraphicsOptions& options) {
    DetachGraphics();
    device->MakeCurrent();
    renderer_ = gl::Renderer::Create(options.samples, options.shadowResolution);
    if (!renderer_) {
        Log::Error("the render system cannot draw: the built-in shaders did not build");
        return false;
    }
    // The device is kept only once the renderer exists, so a failed attach leaves both pointers
    // null.
    device_ = std::move(device);
    return true;
}

void RenderSystem::DetachGraphics() {
    // The renderer frees its GPU resources on destruction, which needs the context current and the
    // device still alive.
    if (device_) device_->MakeCurrent();
    renderer_.reset();
    device_.reset();
}

bool RenderSystem::ReadFrame(Image& out) const {
    if (!renderer_) return false;
    device_->MakeCurrent();
    renderer_->Read(out);
    return true;
}

void RenderSystem::OnLayout(World& world) { debug_.Update(world); }

void RenderSystem::OnRender(World& world) {
    // Off screen, nobody sees the frames before a scheduled capture: drawing them only slows the run down.
    const bool awaitingCapture = screenshot_ && world.GetTime().frameCount < screenshot_->frame;
    // For a capture at frame 100 on a device that does not present, frames before 100 are skipped
    // and frame 100 is drawn.
    if (renderer_ && !(awaitingCapture && !device_->Presents())) {
        if (debug_.visible) debug_.Draw(world, stats_, overlay_);
        device_->MakeCurrent();
        renderer_->Render(world, settings_, overlay_, stats_);
        if (device_->Presents()) {
            const glm::ivec2 size = device_->DrawableSize();
            renderer_->Present(size.x, size.y);
        }
    }
    // Clearing happens even when nothing was drawn, or the batch would grow with every frame of a
    // headless run.
    overlay_.Clear();
    TakeDueScreenshot(world);
}

void RenderSystem::OnShutdown(World&) {
    if (screenshot_) Log::Warning("the run ended before frame {}, so '{}' was not written", screenshot_->frame,
                                  screenshot_->file.string());
    screenshot_.reset();
}

void RenderSystem::TakeDueScreenshot(World& world) {
    if (!screenshot_ || world.GetTime().frameCount < screenshot_->frame) return;
    // Taking the request out first means it is tried once, whether or not the capture succeeds.
    const ScreenshotOptions options = *std::exchange(screenshot_, std::nullopt);
    Image frame;
    if (!ReadFrame(frame)) {
        Log::Warning("frame {} was not drawn (no graphics context), so '{}' was not written", options.frame,
                     options.file.string());
        return;
    }
    screenshotFailed_ = !frame.SavePng(options.file);
    if (!screenshotFailed_) {
        Log::Info("screenshot of frame {} written to '{}'", world.GetTime().frameCount,
                  options.file.string());
    }
    if (options.quitAfterCapture) world.GetApplication().Quit();
}

}  // namespace engine
