#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/DataAsset.h"

namespace engine {

/// Problems of one shared asset already logged, so an asset used by hundreds of animators reports each once.
class ReportedProblems {
  public:
    /// True the first time `key` is seen.
    bool IsNew(std::string_view key) {
        if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return false;
        keys_.emplace_back(key);
        return true;
    }

  private:
    std::vector<std::string> keys_;
};

/// How log lines name an asset: its path, or its name when it was made in code.
inline const std::string& AssetLabel(const DataAsset& asset) {
    return asset.AssetPath().empty() ? asset.Name() : asset.AssetPath();
}

}  // namespace engine
