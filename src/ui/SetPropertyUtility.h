#pragma once

#include <concepts>

/// Change detection for properties: each operation stores a new value only when it differs and says whether
/// it did, so a setter can skip its follow-up work for an unchanged value.
class SetPropertyUtility {
  public:
    /// False, leaving `current`, when it equals `newValue`; otherwise stores it and returns true.
    template <class T>
    requires std::equality_comparable<T>
    static bool SetStruct(T& current, const T& newValue) {
        if (current == newValue) return false;
        current = newValue;
        return true;
    }

    /// For references (pointers, handles): false when both are null, or when `current` is set and equals
    /// `newValue`; otherwise stores it and returns true. A handle whose object is gone counts as null.
    template <class T>
    requires std::equality_comparable<T> && std::constructible_from<bool, const T&>
    static bool SetClass(T& current, const T& newValue) {
        const bool currentSet = static_cast<bool>(current);
        if ((!currentSet && !static_cast<bool>(newValue)) || (currentSet && current == newValue))
            return false;
        current = newValue;
        return true;
    }
};
