#pragma once

#include "platform/object/DataAsset.h"

namespace IdleFramework {

class UpgradeController;

/// A price table for upgrades: an upgrade that names a model takes its prices from it.
class AbstractUpgradeModel : public engine::DataAsset {
  public:
    /// The price of `upgrade` at `level`.
    virtual float GetPriceAtLevel(const UpgradeController& upgrade, int level) const = 0;
};

}  // namespace IdleFramework
