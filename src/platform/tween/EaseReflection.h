/*
 * Pairs the eases with their spelled names at compile time, by specializing the engine's
 * reflection template for the enumeration.
 */
#pragma once

#include <array>

#include "platform/data/EnumReflection.h"
#include "platform/tween/Ease.h"

/// The eases by name, for authored fields.
template <>
struct engine::EnumReflection<engine::tween::Ease> {
    using E = engine::tween::Ease;
    // Holds 31 pairs, Linear plus three variants for each of ten families, in the order the
    // enumeration declares them and with text that matches the identifier. The array takes its
    // size from this list, so an ease added to the enumeration alone still compiles here and
    // simply has no name until its pair is added.
    static constexpr std::array members{
        EnumMember<E>{E::Linear, "Linear"},          EnumMember<E>{E::InSine, "InSine"},
        EnumMember<E>{E::OutSine, "OutSine"},        EnumMember<E>{E::InOutSine, "InOutSine"},
        EnumMember<E>{E::InQuad, "InQuad"},          EnumMember<E>{E::OutQuad, "OutQuad"},
        EnumMember<E>{E::InOutQuad, "InOutQuad"},    EnumMember<E>{E::InCubic, "InCubic"},
        EnumMember<E>{E::OutCubic, "OutCubic"},      EnumMember<E>{E::InOutCubic, "InOutCubic"},
        EnumMember<E>{E::InQuart, "InQuart"},        EnumMember<E>{E::OutQuart, "OutQuart"},
        EnumMember<E>{E::InOutQuart, "InOutQuart"},  EnumMember<E>{E::InQuint, "InQuint"},
        EnumMember<E>{E::OutQuint, "OutQuint"},      EnumMember<E>{E::InOutQuint, "InOutQuint"},
        EnumMember<E>{E::InExpo, "InExpo"},          EnumMember<E>{E::OutExpo, "OutExpo"},
        EnumMember<E>{E::InOutExpo, "InOutExpo"},    EnumMember<E>{E::InCirc, "InCirc"},
        EnumMember<E>{E::OutCirc, "OutCirc"},        EnumMember<E>{E::InOutCirc, "InOutCirc"},
        EnumMember<E>{E::InBack, "InBack"},          EnumMember<E>{E::OutBack, "OutBack"},
        EnumMember<E>{E::InOutBack, "InOutBack"},    EnumMember<E>{E::InElastic, "InElastic"},
        EnumMember<E>{E::OutElastic, "OutElastic"},  EnumMember<E>{E::InOutElastic, "InOutElastic"},
        EnumMember<E>{E::InBounce, "InBounce"},      EnumMember<E>{E::OutBounce, "OutBounce"},
        EnumMember<E>{E::InOutBounce, "InOutBounce"}};
};
