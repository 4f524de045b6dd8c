#pragma once

#include <array>
#include <cstdint>

#include "platform/data/EnumReflection.h"

// The placeholder members InteractionActorType4 ... InteractionActorType31 (bit n each), listed once for the
// enumeration and its reflection. Their display names come from the InteractionManagerSettings asset.
#define BRICKROAD_INTERACTION_ACTOR_TYPE_PLACEHOLDERS(X)                                                          \
    X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) \
        X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)

/// Bit flags naming kinds of actors; triggers accept the actors whose kind shares a bit with theirs. A flag field
/// may also hold AllInteractionActorTypes (−1), every kind; InteractionActorType31 is the sign bit.
enum class InteractionActorType : int32_t {
    None = 0,
    Player = 1,
    Enemy = 2,
    Roller = 4,
    Weapon = 8,
#define BRICKROAD_INTERACTION_ACTOR_TYPE_MEMBER(n) InteractionActorType##n = static_cast<int32_t>(uint32_t{1} << n),
    BRICKROAD_INTERACTION_ACTOR_TYPE_PLACEHOLDERS(BRICKROAD_INTERACTION_ACTOR_TYPE_MEMBER)
#undef BRICKROAD_INTERACTION_ACTOR_TYPE_MEMBER
};

/// Every actor kind: all bits set.
inline constexpr InteractionActorType AllInteractionActorTypes = static_cast<InteractionActorType>(-1);

constexpr InteractionActorType operator|(InteractionActorType a, InteractionActorType b) {
    return static_cast<InteractionActorType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr InteractionActorType operator&(InteractionActorType a, InteractionActorType b) {
    return static_cast<InteractionActorType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

template <>
struct engine::EnumReflection<InteractionActorType> {
    static constexpr bool flags = true;
    static constexpr std::array members{
        EnumMember<InteractionActorType>{InteractionActorType::None, "None"},
        EnumMember<InteractionActorType>{InteractionActorType::Player, "Player"},
        EnumMember<InteractionActorType>{InteractionActorType::Enemy, "Enemy"},
        EnumMember<InteractionActorType>{InteractionActorType::Roller, "Roller"},
        EnumMember<InteractionActorType>{InteractionActorType::Weapon, "Weapon"},
#define BRICKROAD_INTERACTION_ACTOR_TYPE_MEMBER(n) \
    EnumMember<InteractionActorType>{InteractionActorType::InteractionActorType##n, "InteractionActorType" #n},
        BRICKROAD_INTERACTION_ACTOR_TYPE_PLACEHOLDERS(BRICKROAD_INTERACTION_ACTOR_TYPE_MEMBER)
#undef BRICKROAD_INTERACTION_ACTOR_TYPE_MEMBER
    };
};

#undef BRICKROAD_INTERACTION_ACTOR_TYPE_PLACEHOLDERS
