#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/data/EnumReflection.h"

class EnumExtensions {
public:
    /// Every declared member whose bits are all set in `value`, in ascending unsigned order; a zero member is
    /// always included.
    template <engine::ReflectedEnum E>
    static std::vector<E> GetFlags(E value) {
        using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;
        const Bits bits = static_cast<Bits>(value);
        std::vector<E> flags;
        for (const auto& member : engine::EnumReflection<E>::members) {
            const Bits memberBits = static_cast<Bits>(member.value);
            if ((bits & memberBits) == memberBits) flags.push_back(member.value);
        }
        std::stable_sort(flags.begin(), flags.end(),
                         [](E a, E b) { return static_cast<Bits>(a) < static_cast<Bits>(b); });
        return flags;
    }
};
