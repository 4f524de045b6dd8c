/*
 * Looks the currency up afresh on every call and folds a missing manager and a missing currency
 * into one null result, so callers need a single check.
 */
#include "runner/BrickCurrency.h"

#include "economy/idle/IdleManager.h"
#include "platform/log/Log.h"

IdleFramework::CurrencyController* FindBrickCurrency(const char* user) {
    constexpr const char* kBrickCurrency = "stone";
    const IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    IdleFramework::CurrencyController* bricks = idle != nullptr ? idle->GetCurrency(kBrickCurrency) : nullptr;
    if (bricks == nullptr) engine::Log::Error("{} finds no currency '{}'", user, kBrickCurrency);
    return bricks;
}
