#pragma once

#include <array>
#include <cstdint>

#include "platform/data/EnumReflection.h"

// The placeholder members InteractionType2 ... InteractionType31, listed once for the enumeration and its
// reflection. Their display names come from the InteractionManagerSettings asset.
#define BRICKROAD_INTERACTION_TYPE_PLACEHOLDERS(X)                                                                   \
    X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) \
        X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)

/// What kind of interaction a controller or trigger offers; a label for scene data, not read by any rule.
enum class InteractionType : int32_t {
    None = 0,
    Default = 1,
#define BRICKROAD_INTERACTION_TYPE_MEMBER(n) InteractionType##n = n,
    BRICKROAD_INTERACTION_TYPE_PLACEHOLDERS(BRICKROAD_INTERACTION_TYPE_MEMBER)
#undef BRICKROAD_INTERACTION_TYPE_MEMBER
};

template <>
struct engine::EnumReflection<InteractionType> {
    static constexpr std::array members{
        EnumMember<InteractionType>{InteractionType::None, "None"},
        EnumMember<InteractionType>{InteractionType::Default, "Default"},
#define BRICKROAD_INTERACTION_TYPE_MEMBER(n) \
    EnumMember<InteractionType>{InteractionType::InteractionType##n, "InteractionType" #n},
        BRICKROAD_INTERACTION_TYPE_PLACEHOLDERS(BRICKROAD_INTERACTION_TYPE_MEMBER)
#undef BRICKROAD_INTERACTION_TYPE_MEMBER
    };
};

#undef BRICKROAD_INTERACTION_TYPE_PLACEHOLDERS
