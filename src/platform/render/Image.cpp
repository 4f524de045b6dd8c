/*
 * Reads and writes image files through the stb libraries and flips the row order in place. Load
 * changes `out` only after decoding has succeeded, so a failure leaves its earlier contents.
 * SavePng goes by the stored sizes, so `pixels` has to hold width * height * channels bytes.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace engine {

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    // The rows meet in the middle: with height 5, rows 0 and 4 and rows 1 and 3 swap, and row 2
    // stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(top)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(top + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<size_t>(bottom)));
    }
}

bool Image::Load(const std::filesystem::path& file, Image& out) {
    std::string readError;
    const std::optional<std::string> bytes = ReadWholeFile(file, &readError);
    if (!bytes) {
        Log::Error("cannot read image: {}", readError);
        return false;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Error("cannot read image '{}': the file is too large", file.string());
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 requests RGBA whatever the file holds, while `channels` receives the file's own
    // count; that is why out.channels is set to 4 rather than copied from it.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                              static_cast<int>(bytes->size()), &width, &height, &channels, 4),
        &stbi_image_free);
    if (!data) {
        Log::Error("cannot read image '{}': {}", file.string(), stbi_failure_reason());
        return false;
    }
    out.width = width;
    out.height = height;
    out.channels = 4;
    out.pixels.assign(data.get(), data.get() + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    if (Empty() || stbi_write_png(file.c_str(), width, height, channels, pixels.data(), width * channels) == 0) {
        Log::Error("cannot write PNG '{}'", file.string());
        return false;
    }
    return true;
}

}  // namespace engine
