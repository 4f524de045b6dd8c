#include "economy/idle/Extensions.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "economy/idle/IdleManager.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace IdleFramework {

namespace {

/// One range of FormatCoins: numbers below `below` lose `offset`, are divided by 1000 per comma and get
/// `suffix`. The offset is half of the last shown digit (more in the later ranges of M and B), so values show
/// truncated.
struct CoinBand {
    float below;
    float offset;
    int commas;
    std::string_view suffix;
};

constexpr float kNoLimit = std::numeric_limits<float>::infinity();
constexpr std::array kCoinBands{
    CoinBand{1e4f, 0, 0, ""},        CoinBand{1e6f, 0, 1, "K"},         CoinBand{1e7f, 5e3f, 2, "M"},
    CoinBand{1e8f, 5e4f, 2, "M"},    CoinBand{1e9f, 5e5f, 2, "M"},      CoinBand{1e10f, 5e6f, 3, "B"},
    CoinBand{1e11f, 5e7f, 3, "B"},   CoinBand{1e12f, 5e8f, 3, "B"},     CoinBand{1e15f, 5e9f, 4, "T"},
    CoinBand{1e18f, 5e12f, 5, "Qa"}, CoinBand{kNoLimit, 5e15f, 6, "Qi"}};

/// Adds one to a string of decimal digits ("" counts as 0).
std::string Increment(std::string digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return digits;
        }
        *it = '0';
    }
    return "1" + digits;
}

/// The text of the custom format "#.##" with `commas` commas before the point, as number labels render it:
/// the float reduced to 7 significant digits, divided by 1000 per comma, rounded half away from zero to two
/// decimals, trailing zeros dropped, no digit before the point when the integer part is 0, and empty text
/// when it rounds to 0. Works on the decimal digits so that no binary rounding creeps in (12.345
/// shows 12.35).
std::string TwoDecimals(float value, int commas) {
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.6e", static_cast<double>(std::fabs(value)));
    const std::string_view text(scientific);  // d.dddddde±xx
    const std::string digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, 6));
    const int scale = std::atoi(scientific + 9) - 6 - 3 * commas;  // value = digits × 10^scale
    std::string hundredths;
    if (scale >= -2) {
        hundredths = digits + std::string(static_cast<size_t>(scale + 2), '0');
    } else if (const int dropped = -2 - scale; dropped <= static_cast<int>(digits.size())) {
        const size_t kept = digits.size() - static_cast<size_t>(dropped);
        hundredths = digits.substr(0, kept);
        if (digits[kept] >= '5') hundredths = Increment(hundredths);
    }
    hundredths.erase(0, std::min(hundredths.find_first_not_of('0'), hundredths.size()));
    if (hundredths.empty()) return {};
    if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
    std::string whole = hundredths.substr(0, hundredths.size() - 2);
    if (whole == "0") whole.clear();
    std::string fraction = hundredths.substr(hundredths.size() - 2);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string result = value < 0 ? "-" + whole : whole;
    if (!fraction.empty()) result += std::localeconv()->decimal_point + fraction;
    return result;
}

}  // namespace

float Extensions::Speed() {
    static bool missingReported = false;
    if (const IdleManager* manager = IdleManager::Instance()) {
        missingReported = false;
        return manager->CurrentSpeed();
    }
    if (!missingReported) {
        missingReported = true;
        engine::Log::Error("[Extensions] the scene has no idle manager; economy time runs at speed 1");
    }
    return 1;
}

float Extensions::ModifierOrOne(const engine::Ref<UpgradeModifierController>& modifier) {
    const UpgradeModifierController* alive = modifier.Get();
    return alive != nullptr ? alive->CurrentModifier() : 1.0f;
}

float Extensions::ScaledTime(float time, float multiplyer) {
    return Speed() * time * multiplyer;
}

float Extensions::ScaledTime(float time, const engine::Ref<UpgradeModifierController>& multiplyer) {
    return ScaledTime(time, ModifierOrOne(multiplyer));
}

float Extensions::ScaledDelay(float delay, float multiplyer) {
    return delay / Speed() / multiplyer;
}

float Extensions::ScaledDelay(float delay, const engine::Ref<UpgradeModifierController>& multiplyer) {
    return ScaledDelay(delay, ModifierOrOne(multiplyer));
}

std::string Extensions::FormatCoins(float number) {
    if (number == 0) return "0";
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    const CoinBand& band = *std::find_if(kCoinBands.begin(), kCoinBands.end() - 1,
                                         [number](const CoinBand& b) { return number < b.below; });
    return TwoDecimals(number - band.offset, band.commas) + std::string(band.suffix);
}

engine::Random* Extensions::WorldRandom() {
    engine::World* world = engine::World::Current();
    if (world == nullptr)
        engine::Log::Error("[Extensions] Shuffle needs a current world for its random generator");
    return world != nullptr ? &world->GetRandom() : nullptr;
}

}  // namespace IdleFramework
