#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/window/WindowedLoop.h"
#include "support/WorldFixture.h"

namespace engine::testing {

/// The channels of one pixel of a read frame, 0..255 each.
struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
        return out << "rgba(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ", " << pixel.a << ")";
    }
};

/// Sets an environment variable for a scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_.c_str(), old_->c_str(), 1) : ::unsetenv(name_.c_str()); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

/// Marks every shared library loaded now as never to be unloaded. The GL drivers that SDL loads keep allocations
/// in their globals and are unloaded when SDL's video system shuts down; the leak checker would then report those
/// allocations, made by code that is gone, as leaks of this process.
inline void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && *info->dlpi_name != '\0') {
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

/// A world drawn into a small portrait frame through SDL's off-screen driver (real GL through EGL, no display).
/// Tests are skipped where no GL 3.3 context can be made.
class GraphicsFixture : public WorldFixture {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        GetWorld().GetApplication().screenWidth = kWidth;
        GetWorld().GetApplication().screenHeight = kHeight;
        if (!AttachOffscreenGraphics(GetWorld(), {4})) {
            GTEST_SKIP() << "no GL 3.3 core context through SDL's offscreen video driver (EGL with Mesa); "
                            "the drawing tests need one";
        }
        KeepLoadedLibraries();
    }

    RenderSystem& Render() { return RenderSystem::Of(GetWorld()); }
    Image Frame() {
        Image image;
        EXPECT_TRUE(Render().ReadFrame(image));
        return image;
    }
    /// RGBA of the pixel at (x, y) counted from the top-left.
    static Rgba Pixel(const Image& image, int x, int y) {
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    /// Compares the frame with a stored picture: each channel may differ by `channelTolerance`, and at most
    /// `outlierShare` of them by more. BRICKROAD_UPDATE_GOLDEN=1 stores the frame instead; a failing frame is saved
    /// beside the temporary directory for a look.
    static void ExpectMatchesGolden(const Image& frame, const std::filesystem::path& golden, int channelTolerance,
                                    double outlierShare) {
        if (const char* update = std::getenv("BRICKROAD_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
            ASSERT_TRUE(frame.SavePng(golden));
        }
        Image stored;
        ASSERT_TRUE(Image::Load(golden, stored)) << "run once with BRICKROAD_UPDATE_GOLDEN=1 to store it";
        ASSERT_EQ(stored.pixels.size(), frame.pixels.size());
        size_t outliers = 0;
        int worst = 0;
        for (size_t i = 0; i < frame.pixels.size(); ++i) {
            const int delta = std::abs(static_cast<int>(frame.pixels[i]) - static_cast<int>(stored.pixels[i]));
            worst = std::max(worst, delta);
            if (delta > channelTolerance) ++outliers;
        }
        const auto allowed = static_cast<size_t>(outlierShare * static_cast<double>(frame.pixels.size()));
        if (outliers > allowed) {
            const auto actual =
                std::filesystem::temp_directory_path() / ("brickroad-" + golden.stem().string() + "-actual.png");
            frame.SavePng(actual);
            ADD_FAILURE() << outliers << " channel values differ by more than " << channelTolerance << " (worst "
                          << worst << "); this frame is in " << actual;
        }
    }

private:
    ScopedEnvironment driver_{"SDL_VIDEODRIVER", "offscreen"};
};

}  // namespace engine::testing
