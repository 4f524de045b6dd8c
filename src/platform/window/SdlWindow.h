#pragma once

#include <memory>

#include <SDL2/SDL.h>

#include "platform/render/GraphicsDevice.h"
#include "platform/window/WindowOptions.h"

namespace engine {

struct Application;

/// An SDL window with a GL 3.3 core context: the graphics device of windowed and off-screen runs.
class SdlWindow final : public GraphicsDevice {
public:
    /// Null (logged with SDL's reason) when the video system, the window or the context cannot be made.
    static std::shared_ptr<SdlWindow> Open(const WindowOptions& options);
    /// A hidden window for drawing without a display: the current video driver when one works, else SDL's
    /// off-screen driver (EGL, no display server needed).
    static std::shared_ptr<SdlWindow> OpenOffscreen();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void MakeCurrent() override;
    bool Presents() const override { return presents_; }
    glm::ivec2 DrawableSize() const override;
    /// Drawable pixels per window unit (above 1 on high-density displays).
    glm::vec2 PixelScale() const;
    /// Sets the application's screen size to the drawable size.
    void ApplySize(Application& application) const;
    void Swap() { SDL_GL_SwapWindow(window_); }
    /// Whether buffer swaps wait for the display.
    bool Vsynced() const { return SDL_GL_GetSwapInterval() != 0; }

private:
    SdlWindow(SDL_Window* window, SDL_GLContext context, bool presents)
        : window_(window), context_(context), presents_(presents) {}

    SDL_Window* window_;
    SDL_GLContext context_;
    bool presents_;
};

}  // namespace engine
