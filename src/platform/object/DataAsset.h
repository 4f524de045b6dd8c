#pragma once

#include <string>
#include <utility>

#include "platform/object/Object.h"

namespace engine {

/// Base of shared, read-mostly data objects (level data, currency data, transitions). The world's asset store owns
/// them; they outlive scene loads.
class DataAsset : public Object {
public:
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Where the asset was loaded from, relative to the assets folder; empty for assets made in code.
    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

private:
    std::string name_;
    std::string assetPath_;
};

}  // namespace engine
