#pragma once

#include <string>

#include "platform/data/AssetDatabase.h"
#include "support/FileBytes.h"
#include "support/WorldFixture.h"

namespace datatest {

/// A world whose assets folder is a temporary directory that tests write files into.
class DataTestFixture : public engine::testing::WorldFixture {
protected:
    DataTestFixture();
    /// Writes an asset file (path relative to the assets folder).
    void WriteAsset(const std::string& path, std::string_view text);
    engine::AssetDatabase& Assets() { return engine::AssetDatabase::Of(GetWorld()); }

    engine::testing::TempDirectory assets_;
};

}  // namespace datatest
