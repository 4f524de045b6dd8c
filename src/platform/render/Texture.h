#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/object/DataAsset.h"
#include "platform/render/Image.h"

namespace engine {

/// A picture for materials and UI images, kept on the CPU; the renderer uploads it when its version moves.
class Texture : public DataAsset {
public:
    const Image& Pixels() const { return image_; }
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    void SetPixels(Image image);
    /// False (logged, unchanged) when the file cannot be read.
    bool LoadFile(const std::filesystem::path& file);
    uint64_t Version() const { return version_; }

private:
    Image image_;
    uint64_t version_ = 0;
};

}  // namespace engine
