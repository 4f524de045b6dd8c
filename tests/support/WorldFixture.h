#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/object/World.h"

namespace engine::testing {

/// A temporary directory removed with the fixture.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A small world for tests: a temporary config and data directory, a log capture, and helpers to make objects and
/// step frames at a fixed delta.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture();
    ~WorldFixture() override;

    /// Ends the world before the derived fixture's members go, since components may still write to them.
    void TearDown() override { world_.reset(); }

    World& GetWorld() { return *world_; }
    SceneObject& Create(std::string name = "Object") { return world_->CreateSceneObject(std::move(name)); }
    /// Runs `frames` whole frames of `delta` seconds each.
    void StepFrames(int frames, float delta = kFrameDelta);
    /// Runs frames until `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, float delta = kFrameDelta);
    /// Throws the world away and makes a new one on the same directories (an engine restart).
    void RestartWorld();

    static constexpr float kFrameDelta = 1.0f / 60.0f;

    TempDirectory directory_;
    LogCapture log_;
    std::unique_ptr<World> world_;
};

}  // namespace engine::testing
