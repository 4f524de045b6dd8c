#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

/// Colliders in creation order. Removing one only clears its entry and the next visit drops cleared entries all at
/// once, so removing many costs each one the same.
class ColliderList {
public:
    void Add(Collider& collider);
    /// A collider removed and added again since the last visit has a cleared entry and a live one under the same
    /// serial; only its live entry is cleared.
    void Remove(Collider& collider);
    /// Calls `visit` with every listed collider, oldest first.
    template <class Visit>
    void ForEach(Visit&& visit) {
        DropCleared();
        for (const Entry& entry : entries_) visit(*entry.collider);
    }

private:
    /// The serial stays as the sort key after the entry is cleared.
    struct Entry {
        uint64_t serial;
        Collider* collider;
    };

    void DropCleared();

    std::vector<Entry> entries_;
};

}  // namespace engine
