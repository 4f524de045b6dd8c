#pragma once

#include "platform/object/Ref.h"

namespace IdleFramework {

class CurrencyController;
class CurrencyData;

/// The scene's list of currency components, as currency records resolve them. The idle manager implements it;
/// the records live below the manager's library and reach it through this interface.
class CurrencyDirectory {
  public:
    virtual ~CurrencyDirectory() = default;
    /// The first listed currency whose data asset is this very asset (identity, not id), or null.
    virtual CurrencyController* GetCurrency(const CurrencyData* currencyData) const = 0;

    /// The directory found last while it lives; otherwise the first one the scene-wide search finds, or null.
    static CurrencyDirectory* Current();

  private:
    inline static engine::Ref<CurrencyDirectory> current;
};

}  // namespace IdleFramework
