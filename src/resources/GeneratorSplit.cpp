#include "resources/GeneratorSplit.h"

#include <algorithm>
#include <cmath>

std::vector<float> GeneratorSplit::Split(float total) const {
    if (!(total > 0) || !std::isfinite(total)) return {};
    const unsigned wanted = std::max(total > minThreshold ? blocks : bellowMinThresholdBlocks, 1u);
    const double value = total;
    const double block = std::max(value / wanted, static_cast<double>(minValue));
    // Whole blocks, and a last one only for a remainder that is more than the rounding of the division.
    const double whole = std::floor(value / block);
    const double remainder = value - whole * block;
    const double rounding = value * 1e-6;
    auto count = static_cast<size_t>(whole);
    if (remainder > rounding) ++count;
    if (count == 0) count = 1;
    std::vector<float> values(count, static_cast<float>(block));
    // The last block takes exactly what the others leave, so the values add up to the total.
    values.back() = static_cast<float>(value - block * static_cast<double>(count - 1));
    return values;
}
