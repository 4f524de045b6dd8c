#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// 8-bit pixels, rows from the top, `channels` bytes per pixel (1 = alpha or grey, 4 = RGBA).
struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<uint8_t> pixels;

    bool Empty() const { return pixels.empty(); }
    /// Turns rows from the bottom (as GL reads them) into rows from the top, and back.
    void FlipRows();
    /// PNG, JPEG and the other formats stb_image reads, as RGBA. False (logged) when unreadable.
    static bool Load(const std::filesystem::path& file, Image& out);
    /// False (logged) when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace engine
