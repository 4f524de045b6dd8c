/*
 * Turns a float into label text by rounding it to scientific form first, reading the exponent from
 * that, and then choosing exponent or plain form. Both forms drop trailing zeros, and the decimal
 * separator is put in last.
 */
#include "core/GeneralNotation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSignificantDigits = 7;
// Decimal exponents written plainly: 1E-04 up to 9.999999E+06.
constexpr int kLowestPlainExponent = -4;

void DropTrailingZeros(std::string& digits) {
    // Without a point the zeros are part of the number, as in 1000000.
    if (digits.find('.') == std::string::npos) return;
    // "1.500000" becomes "1.5"; "2.000000" becomes "2.", which then loses its point.
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
}

std::string ExponentForm(const char* rounded, int exponent) {
    std::string mantissa(rounded, std::strchr(rounded, 'e'));
    DropTrailingZeros(mantissa);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + tail;
}

std::string PlainForm(double value, int exponent) {
    char text[64];
    // Larger numbers get fewer decimals: 1234.5 has exponent 3, so three are written, "1234.500".
    std::snprintf(text, sizeof text, "%.*f",
                  kSignificantDigits - 1 - std::min(exponent, kSignificantDigits - 1), value);
    std::string plain(text);
    DropTrailingZeros(plain);
    return plain;
}

}  // namespace

std::string GeneralNotation::Format(float value, char decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";  // -0 too: a label never shows "-0"
    // Rounding to the significant digits first decides the exponent, so 9999999.5 is written as 1E+07.
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.*e", kSignificantDigits - 1, static_cast<double>(value));
    // The 'e' is always found, because NaN and the infinities have already returned.
    const int exponent = std::atoi(std::strchr(rounded, 'e') + 1);
    std::string text = exponent < kLowestPlainExponent || exponent >= kSignificantDigits
                           ? ExponentForm(rounded, exponent)
                           : PlainForm(value, exponent);
    // Done after trimming, which looks for '.'.
    if (decimalSeparator != '.') {
        if (const size_t point = text.find('.'); point != std::string::npos) text[point] = decimalSeparator;
    }
    return text;
}
