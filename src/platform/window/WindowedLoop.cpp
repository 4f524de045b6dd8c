/*
 * Runs a world in an SDL window, frame by frame, until something asks to quit or the frame limit
 * is reached. Each turn pumps events, advances the world, swaps buffers and, when a pacer exists,
 * sleeps. Events are pumped first so that the frame about to run can poll them.
 */
#include "platform/window/WindowedLoop.h"

#include <chrono>
#include <thread>

#include "platform/object/World.h"
#include "platform/window/FramePacer.h"
#include "platform/window/SdlInputSource.h"
#include "platform/window/SdlWindow.h"

namespace engine {
namespace {

// Window events are handled here; input events go to the device when it feeds the world. The close button
// quits either way.
void PumpEvents(World& world, const SdlWindow& window, SdlInputSource* device) {
    Application& application = world.GetApplication();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Applied at once, so mouse events later in the same pump are flipped against the new
            // height.
            window.ApplySize(application);
            continue;
        }
        if (device == nullptr) {
            if (event.type == SDL_QUIT) application.Quit();
            continue;
        }
        if (auto input = ToInputEvent(event, window.PixelScale(), application.screenHeight)) device->Push(*input);
    }
}

}  // namespace

std::optional<uint64_t> RunWindowed(World& world, const WindowOptions& options) {
    std::shared_ptr<SdlWindow> window = SdlWindow::Open(options);
    if (!window) return std::nullopt;
    RenderSystem& render = RenderSystem::Of(world);
    GraphicsOptions graphics;
    graphics.samples = options.samples;
    if (!render.AttachGraphics(window, graphics)) return std::nullopt;
    window->ApplySize(world.GetApplication());
    SdlInputSource* device = nullptr;
    if (options.deviceInput) {
        auto source = std::make_unique<SdlInputSource>();
        // The world takes ownership of the source, so this pointer is good only until the input
        // source is replaced after the loop.
        device = source.get();
        world.SetInputSource(std::move(source));
    }

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [ticksPerSecond] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond; };
    std::optional<FramePacer> pacer;
    // When swaps already wait for the display, a second wait is not added.
    if (options.frameRateCap && !window->Vsynced()) pacer.emplace(*options.frameRateCap);
    double last = seconds();
    uint64_t frames = 0;
    while (!world.GetApplication().quitRequested && (!options.frames || frames < *options.frames)) {
        PumpEvents(world, *window, device);
        const double now = seconds();
        world.Frame(options.fixedFrameDelta ? *options.fixedFrameDelta : static_cast<float>(now - last));
        last = now;
        window->Swap();
        ++frames;
        // The clock is read after the swap, so time spent on the frame counts towards the period:
        // at 60 frames per second, 10 ms of work leaves about 6.7 ms on schedule.
        if (pacer) std::this_thread::sleep_for(std::chrono::duration<double>(pacer->WaitAfterFrame(seconds())));
    }
    if (device != nullptr) world.SetInputSource(nullptr);
    // The local window pointer still keeps the GL context alive here.
    render.DetachGraphics();
    return frames;
}

bool AttachOffscreenGraphics(World& world, const GraphicsOptions& options) {
    std::shared_ptr<SdlWindow> device = SdlWindow::OpenOffscreen();
    return device && RenderSystem::Of(world).AttachGraphics(std::move(device), options);
}

}  // namespace engine
