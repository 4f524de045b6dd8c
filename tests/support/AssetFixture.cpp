/*
 * Points the world's asset database at a temporary directory and writes test files there, creating
 * missing parent folders first.
 */
#include "support/AssetFixture.h"

#include "support/FileBytes.h"

namespace engine::testing {

AssetFixture::AssetFixture() { Assets().SetRoot(assets_.Path()); }

void AssetFixture::WriteAsset(const std::string& path, std::string_view text) {
    const auto file = assets_.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    Spill(file, text);
}

}  // namespace engine::testing
