#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/EnumExtensions.h"
#include "economy/idle/UpgradeModifierController.h"
#include "platform/object/Random.h"
#include "platform/object/Ref.h"

namespace IdleFramework {

/// The economy's static operations: time scaled by the economy's speed, the compact price text, an in-place
/// shuffle and the flags of an enumeration value.
class Extensions {
  public:
    /// speed × time × multiplyer, with the speed read from the scene's idle manager at each call (1, with a
    /// logged error, when the scene has none).
    static float ScaledTime(float time, float multiplyer);
    /// The same with the modifier's current number, or 1 when the modifier is not set or gone.
    static float ScaledTime(float time, const engine::Ref<UpgradeModifierController>& multiplyer);
    /// delay / speed / multiplyer.
    static float ScaledDelay(float delay, float multiplyer);
    static float ScaledDelay(float delay, const engine::Ref<UpgradeModifierController>& multiplyer);

    /// The compact price text: up to two decimals, then K, M, B, T, Qa or Qi, each suffix shown truncated.
    static std::string FormatCoins(float number);
    static std::string FormatCoins(int number) { return FormatCoins(static_cast<float>(number)); }

    /// Fisher-Yates from the end with the current world's shared generator, so headless runs repeat.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        if (engine::Random* random = WorldRandom()) Shuffle(list, *random);
    }
    /// The same with the given generator; a list of fewer than two items draws nothing.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::Random& random) {
        for (int n = static_cast<int>(list.size()); n > 1;) {
            const int k = random.Range(0, n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    /// Every declared member whose bits are all set in `value`, in ascending unsigned order (a zero member
    /// always).
    template <engine::ReflectedEnum E>
    static std::vector<E> GetFlags(E value) {
        return EnumExtensions::GetFlags(value);
    }

  private:
    static float Speed();
    static float ModifierOrOne(const engine::Ref<UpgradeModifierController>& modifier);
    /// Null, with a logged error, when no world is current.
    static engine::Random* WorldRandom();
};

}  // namespace IdleFramework
