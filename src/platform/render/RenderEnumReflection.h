/*
 * Pairs enumerators with the text that stands for them, through one EnumReflection specialization
 * per enumeration. Each holds a constexpr array of value and name, so the tables need no set-up at
 * run time. A source file that reflects a field of one of these types must include this header
 * before that use, because a specialization has to be declared before the template is first
 * instantiated for its type.
 */
#pragma once

// Data names of the render library's enumerations, for the authored fields of render and UI components.
#include <array>

#include "platform/data/EnumReflection.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextAnchor.h"

template <>
struct engine::EnumReflection<engine::TextAnchor> {
    using A = engine::TextAnchor;
    // The array's size is deduced from the list, so the compiler does not notice an enumerator
    // left out; add an entry here with each new one.
    static constexpr std::array members{
        EnumMember<A>{A::UpperLeft, "UpperLeft"},       EnumMember<A>{A::UpperCenter, "UpperCenter"},
        EnumMember<A>{A::UpperRight, "UpperRight"},     EnumMember<A>{A::MiddleLeft, "MiddleLeft"},
        EnumMember<A>{A::MiddleCenter, "MiddleCenter"}, EnumMember<A>{A::MiddleRight, "MiddleRight"},
        EnumMember<A>{A::LowerLeft, "LowerLeft"},       EnumMember<A>{A::LowerCenter, "LowerCenter"},
        EnumMember<A>{A::LowerRight, "LowerRight"}};
};

template <>
struct engine::EnumReflection<engine::FillMethod> {
    using F = engine::FillMethod;
    // The text is written separately from the enumerator, so renaming one in C++ leaves its data
    // name unchanged.
    static constexpr std::array members{EnumMember<F>{F::Horizontal, "Horizontal"},
                                        EnumMember<F>{F::Vertical, "Vertical"},
                                        EnumMember<F>{F::Radial360, "Radial360"}};
};

template <>
struct engine::EnumReflection<engine::CameraClear> {
    using C = engine::CameraClear;
    static constexpr std::array members{EnumMember<C>{C::SolidColor, "SolidColor"},
                                        EnumMember<C>{C::DepthOnly, "DepthOnly"},
                                        EnumMember<C>{C::Nothing, "Nothing"}, EnumMember<C>{C::Sky, "Sky"}};
};

template <>
struct engine::EnumReflection<engine::ParticleShape> {
    using S = engine::ParticleShape;
    static constexpr std::array members{EnumMember<S>{S::Sphere, "Sphere"}, EnumMember<S>{S::Cone, "Cone"}};
};

template <>
struct engine::EnumReflection<engine::FontStyle> {
    using F = engine::FontStyle;
    static constexpr std::array members{EnumMember<F>{F::Regular, "Regular"}, EnumMember<F>{F::Bold, "Bold"}};
};
