/*
 * Builds a World on files in a fresh temporary directory and steps it by hand, one frame at a
 * time. A restart replaces the World but keeps the directory, so the new World finds what the old
 * one left on disk.
 */
#include "support/WorldFixture.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

namespace engine::testing {

TempDirectory::TempDirectory() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once; the counter separates directories
    // within one.
    path_ = std::filesystem::temp_directory_path() /
            ("brickroad-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

namespace {
WorldSettings SettingsIn(const std::filesystem::path& directory) {
    WorldSettings settings;
    settings.preferencesFile = directory / "config" / "preferences.json";
    settings.dataDirectory = directory / "data";
    std::filesystem::create_directories(directory / "config");
    std::filesystem::create_directories(directory / "data");
    return settings;
}
}  // namespace

WorldFixture::WorldFixture() : world_(std::make_unique<World>(SettingsIn(directory_.Path()))) {}

WorldFixture::~WorldFixture() { world_.reset(); }

void WorldFixture::StepFrames(int frames, float delta) {
    for (int i = 0; i < frames; ++i) world_->Frame(delta);
}

void WorldFixture::StepSeconds(double seconds, float delta) {
    // The small slack keeps accumulated rounding from costing an extra frame.
    const double end = world_->GetTime().unscaledTime + seconds - 1e-9;
    while (world_->GetTime().unscaledTime < end) world_->Frame(delta);
}

void WorldFixture::RestartWorld() {
    // The old world must be gone before another opens the same directory.
    world_.reset();
    world_ = std::make_unique<World>(SettingsIn(directory_.Path()));
}

}  // namespace engine::testing
