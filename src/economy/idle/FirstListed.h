#pragma once

#include <string_view>
#include <vector>

#include "platform/object/Ref.h"

namespace IdleFramework {

/// The first alive entry of `list` that `matches`, or null.
template <class T, class Match>
T* FirstListed(const std::vector<engine::Ref<T>>& list, Match matches) {
    for (const engine::Ref<T>& entry : list) {
        if (T* alive = entry.Get(); alive != nullptr && matches(*alive)) return alive;
    }
    return nullptr;
}

/// The first alive entry of `list` whose Id() is `id` (case-sensitive), or null.
template <class T>
T* FirstListedWithId(const std::vector<engine::Ref<T>>& list, std::string_view id) {
    return FirstListed(list, [id](const T& entry) { return entry.Id() == id; });
}

}  // namespace IdleFramework
