#include "combat/CoinManager.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace {

constexpr std::string_view kCoinsKey = "coins";
constexpr float kAbove = std::numeric_limits<float>::infinity();

/// One row of a short-number table: numbers below `bound` get `offset` added and are shown divided by
/// 1000^`thousands`, with up to `decimals` decimals and the suffix.
struct ShortFormat {
    float bound;
    float offset;
    int thousands;
    int decimals;
    std::string_view suffix;
};

/// Rows up to 10^10 share both tables: each offset is minus half a unit of the last digit shown.
constexpr std::array<ShortFormat, 7> kSharedRows{{
    {1e4f, 0, 0, 0, ""},
    {1e5f, -50, 1, 1, "K"},
    {1e6f, -500, 1, 0, "K"},
    {1e7f, -5e3f, 2, 2, "M"},
    {1e8f, -5e4f, 2, 1, "M"},
    {1e9f, -5e5f, 2, 0, "M"},
    {1e10f, -5e6f, 3, 2, "B"},
}};
constexpr std::array<ShortFormat, 5> kCoinRows{{
    {1e11f, -5e7f, 3, 2, "B"},
    {1e12f, -5e8f, 3, 2, "B"},
    {1e15f, -5e9f, 4, 2, "T"},
    {1e18f, -5e12f, 5, 1, "Qa"},
    {kAbove, -5e15f, 6, 1, "Qi"},
}};
constexpr std::array<ShortFormat, 5> kPriceRows{{
    {1e11f, -5e6f, 3, 1, "B"},
    {1e12f, -5e8f, 3, 1, "B"},
    {1e15f, -5e9f, 4, 1, "T"},
    {1e18f, -5e12f, 5, 1, "Qa"},
    {kAbove, -5e15f, 6, 1, "Qi"},
}};

/// A non-negative decimal number: the integer `digits` times 10^`exponent`.
struct Decimal {
    std::string digits;
    int exponent = 0;

    /// Drops the lowest `count` digits, rounding half away from zero.
    void DropDigits(int count) {
        if (count <= 0) return;
        if (count > static_cast<int>(digits.size())) {
            digits = "0";
        } else {
            const bool roundUp = digits[digits.size() - count] >= '5';
            digits.resize(digits.size() - count);
            if (digits.empty()) digits = "0";
            if (roundUp) Increment();
        }
        exponent += count;
    }

    void Increment() {
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
            if (*digit != '9') {
                ++*digit;
                return;
            }
            *digit = '0';
        }
        digits.insert(digits.begin(), '1');
    }
};

/// The exact decimal value of a finite float's magnitude (every float is a finite decimal fraction).
Decimal ExactDecimal(float value) {
    constexpr int kMantissaDigits = 160;
    std::array<char, kMantissaDigits + 16> text{};
    std::snprintf(text.data(), text.size(), "%.*e", kMantissaDigits, std::fabs(static_cast<double>(value)));
    const std::string_view written(text.data());
    const size_t mark = written.find('e');
    Decimal exact;
    exact.digits.push_back(written[0]);
    exact.digits.append(written.substr(2, mark - 2));
    exact.exponent = std::stoi(std::string(written.substr(mark + 1))) - kMantissaDigits;
    return exact;
}

/// `value` (finite) first rounded to 7 significant digits as a 32-bit float's text is, then divided by
/// 1000^`thousands` and rounded half away from zero to `decimals` decimals; trailing zeros and a bare point
/// go. `grouped` puts a comma every three integer digits; `dropZeroInteger` leaves out an integer part of 0
/// (".5"), as "#" does.
std::string FormatRounded(float value, int thousands, int decimals, bool grouped, bool dropZeroInteger) {
    Decimal number = ExactDecimal(value);
    constexpr int kSignificantDigits = 7;
    number.DropDigits(static_cast<int>(number.digits.size()) - kSignificantDigits);
    number.exponent -= 3 * thousands;
    number.DropDigits(-decimals - number.exponent);
    if (number.exponent > 0) number.digits.append(static_cast<size_t>(number.exponent), '0');
    const int fractionDigits = number.exponent < 0 ? -number.exponent : 0;
    if (static_cast<int>(number.digits.size()) <= fractionDigits) {
        number.digits.insert(0, static_cast<size_t>(fractionDigits + 1) - number.digits.size(), '0');
    }
    std::string integer = number.digits.substr(0, number.digits.size() - fractionDigits);
    std::string fraction = number.digits.substr(integer.size());
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    const bool zero = integer.find_first_not_of('0') == std::string::npos && fraction.empty();
    if (grouped) {
        for (int at = static_cast<int>(integer.size()) - 3; at > 0; at -= 3) integer.insert(at, ",");
    }
    if (dropZeroInteger && integer == "0") integer.clear();
    std::string text = value < 0 && !zero ? "-" : "";
    text += integer;
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

template <size_t N>
std::string DisplayShort(float number, const std::array<ShortFormat, N>& upperRows) {
    // No format applies to these; the suffix would only mislead.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-∞" : "∞";
    // Also every negative number: fixed point without decimals.
    if (number < 1000.0f) return FormatRounded(number, 0, 0, false, false);
    const auto formatRow = [number](const ShortFormat& row) {
        const float shifted = number + row.offset;
        if (row.thousands == 0) return FormatRounded(shifted, 0, 0, true, true);
        return FormatRounded(shifted, row.thousands, row.decimals, false, true) + std::string(row.suffix);
    };
    for (const ShortFormat& row : kSharedRows) {
        if (number < row.bound) return formatRow(row);
    }
    for (const ShortFormat& row : upperRows) {
        if (number < row.bound) return formatRow(row);
    }
    return formatRow(upperRows.back());
}

}  // namespace

void CoinManager::Reflect(engine::TypeBuilder<CoinManager>& type) {
    type.Field("coins", &CoinManager::coins)
        .Field("coinsText", &CoinManager::coinsText)
        .Method("AddCoins", &CoinManager::AddCoins);
}

void CoinManager::Start() {
    coins = StoredCoins();
    const bool isNan = std::isnan(coins);
    engine::Log::Info("is nan {}", isNan ? "True" : "False");
    if (!isNan) return;
    GetWorld().Preferences().SetFloat(kCoinsKey, 0);
    coins = 0;
}

void CoinManager::FixedUpdate() {
    const std::string shown = DisplayCoins(coins);
    for (const engine::Ref<engine::Text>& text : coinsText) {
        if (engine::Text* label = text.Get()) label->SetText(shown);
    }
}

void CoinManager::AddCoins(float add) {
    coins = StoredCoins();
    if (!std::isnan(add) && !std::isnan(coins)) coins += add;
    // An overflowing sum is kept from the store too: it would read back as no number and reset the balance to
    // 0.
    if (std::isfinite(coins)) GetWorld().Preferences().SetFloat(kCoinsKey, coins);
}

float CoinManager::StoredCoins() {
    const float stored = GetWorld().Preferences().GetFloat(kCoinsKey, 0);
    return std::isfinite(stored) ? stored : std::numeric_limits<float>::quiet_NaN();
}

std::string CoinManager::DisplayCoins(float number) {
    return DisplayShort(number, kCoinRows);
}

std::string CoinManager::DisplayPrice(float number) {
    return DisplayShort(number, kPriceRows);
}
