#pragma once

#include <array>
#include <cstdint>

#include "platform/data/EnumReflection.h"

namespace IdleFramework {

/// Which price of its base product a product inherits.
enum class BaseProductMethod : int32_t { BasePrice = 100, CurrentPrice = 200 };
/// How a price or a modifier grows per level: by a fixed step or by a factor.
enum class IncreaseMethod : int32_t { Value = 0, Percent = 1 };
/// How a modifier combines with the value it is applied to.
enum class ModifierType : int32_t { Multiply = 0, Add = 1 };
/// When an upgrade unlocks from its base upgrade: at an authored level or at the base upgrade's maximum.
enum class UnlockMethod : int32_t { Level = 0, MaxLevel = 1 };
enum class ValueType : int32_t { Value = 0, Percent = 1 };

}  // namespace IdleFramework

template <>
struct engine::EnumReflection<IdleFramework::BaseProductMethod> {
    using E = IdleFramework::BaseProductMethod;
    static constexpr std::array members{EnumMember<E>{E::BasePrice, "BasePrice"},
                                        EnumMember<E>{E::CurrentPrice, "CurrentPrice"}};
};
template <>
struct engine::EnumReflection<IdleFramework::IncreaseMethod> {
    using E = IdleFramework::IncreaseMethod;
    static constexpr std::array members{EnumMember<E>{E::Value, "Value"},
                                        EnumMember<E>{E::Percent, "Percent"}};
};
template <>
struct engine::EnumReflection<IdleFramework::ModifierType> {
    using E = IdleFramework::ModifierType;
    static constexpr std::array members{EnumMember<E>{E::Multiply, "Multiply"}, EnumMember<E>{E::Add, "Add"}};
};
template <>
struct engine::EnumReflection<IdleFramework::UnlockMethod> {
    using E = IdleFramework::UnlockMethod;
    static constexpr std::array members{EnumMember<E>{E::Level, "Level"},
                                        EnumMember<E>{E::MaxLevel, "MaxLevel"}};
};
template <>
struct engine::EnumReflection<IdleFramework::ValueType> {
    using E = IdleFramework::ValueType;
    static constexpr std::array members{EnumMember<E>{E::Value, "Value"},
                                        EnumMember<E>{E::Percent, "Percent"}};
};
