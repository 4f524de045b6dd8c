#pragma once

#include <string>
#include <string_view>

#include "platform/data/AssetDatabase.h"
#include "support/WorldFixture.h"

namespace engine::testing {

/// A world whose assets folder is a temporary directory that tests write files into.
class AssetFixture : public WorldFixture {
protected:
    AssetFixture();
    /// Writes an asset file (path relative to the assets folder).
    void WriteAsset(const std::string& path, std::string_view text);
    AssetDatabase& Assets() { return AssetDatabase::Of(GetWorld()); }

    TempDirectory assets_;
};

}  // namespace engine::testing
