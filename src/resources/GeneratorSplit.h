#pragma once

#include <vector>

/// How a generator cuts an amount into the values its items carry.
struct GeneratorSplit {
    /// Blocks for amounts above `minThreshold`.
    unsigned blocks = 10;
    float minThreshold = 10;
    /// Blocks for amounts at or below `minThreshold`.
    unsigned bellowMinThresholdBlocks = 1;
    /// The smallest block but the last, which takes what is left.
    float minValue = 1;

    /// The block values for `total`, in creation order; none for a total that is not above 0 or not finite.
    /// They add up to `total` to the float's precision, and a remainder too small to tell from rounding makes
    /// no block of its own (10.5 in blocks of 1.05 is ten blocks, not ten and a crumb).
    std::vector<float> Split(float total) const;
};
