#pragma once

#include <cmath>
#include <type_traits>

namespace IdleFramework {

/// Value equality as the economy's setters compare: two NaN floats count as equal, so storing NaN over NaN is
/// no change.
template <class V>
bool SameValue(const V& current, const V& next) {
    if constexpr (std::is_floating_point_v<V>) {
        return current == next || (std::isnan(current) && std::isnan(next));
    } else {
        return current == next;
    }
}

}  // namespace IdleFramework
