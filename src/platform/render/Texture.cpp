/*
 * Swaps in new pixels, raising the version each time.
 */
#include "platform/render/Texture.h"

namespace engine {

void Texture::SetPixels(Image image) {
    image_ = std::move(image);
    ++version_;
}

bool Texture::LoadFile(const std::filesystem::path& file) {
    // Loading into a local leaves the image and version untouched on failure.
    Image loaded;
    if (!Image::Load(file, loaded)) return false;
    SetPixels(std::move(loaded));
    return true;
}

}  // namespace engine
