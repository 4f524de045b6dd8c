#include "platform/window/SdlWindow.h"

#include <cstdlib>
#include <string_view>

#include <epoxy/gl.h>

#include "platform/log/Log.h"
#include "platform/object/Application.h"

namespace engine {
namespace {

constexpr int kRequiredGlVersion = 33;

Uint32 WindowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    return flags;
}

void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn into the render system's own buffers; the window only receives the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Without a display SDL falls back to one of these, and a window meant to be seen would silently show
// nothing.
bool DrawsOffScreen(const char* driver) {
    const std::string_view name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

// The last user of SDL shuts all of it down, so that nothing it opened on the side (a D-Bus connection on X11)
// outlives the windows.
void ReleaseVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace

std::shared_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("cannot start SDL video: {}", SDL_GetError());
        return nullptr;
    }
    RequestCoreContext();
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, WindowFlags(options));
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr || epoxy_gl_version() < kRequiredGlVersion) {
        Log::Error("cannot open a {}x{} window with a GL 3.3 core context ({} video): {}", options.width,
                   options.height, SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no", SDL_GetError());
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        ReleaseVideo();
        return nullptr;
    }
    if (!options.hidden && DrawsOffScreen(SDL_GetCurrentVideoDriver())) {
        Log::Warning(
            "no display: the window is drawn off screen by SDL's '{}' video driver and cannot be seen "
            "(set DISPLAY or WAYLAND_DISPLAY, or run with --headless)",
            SDL_GetCurrentVideoDriver());
    }
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        Log::Warning("vsync is not available: {}", SDL_GetError());
    }
    return std::shared_ptr<SdlWindow>(new SdlWindow(window, context, !options.hidden));
}

std::shared_ptr<SdlWindow> SdlWindow::OpenOffscreen() {
    WindowOptions options;
    options.title = "brickroad (off screen)";
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool automatic = chosen == nullptr || *chosen == '\0';
    // Without a display the default drivers fail at once; the off-screen one needs none.
    if (automatic && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return Open(options);
    }
    std::shared_ptr<SdlWindow> window = Open(options);
    if (automatic) ReleaseVideo();  // the probe's hold; the window has its own
    return window;
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    ReleaseVideo();
}

void SdlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::vec2 SdlWindow::PixelScale() const {
    glm::ivec2 units;
    SDL_GetWindowSize(window_, &units.x, &units.y);
    return units.x > 0 && units.y > 0 ? glm::vec2(DrawableSize()) / glm::vec2(units) : glm::vec2(1);
}

void SdlWindow::ApplySize(Application& application) const {
    const glm::ivec2 size = DrawableSize();
    application.screenWidth = size.x;
    application.screenHeight = size.y;
}

}  // namespace engine
