/*
 * Keeps a vector sorted by serial through binary searches: insertion finds its place, removal
 * blanks the pointer but leaves the entry, and a later sweep compacts the vector.
 */
#include "platform/physics/ColliderList.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace engine {

void ColliderList::Add(Collider& collider) {
    const Entry added{collider.Serial(), &collider};
    // upper_bound puts a re-added collider after its cleared twin: 3, 5 (cleared), 8 becomes 3, 5,
    // 5, 8.
    const auto place = std::upper_bound(entries_.begin(), entries_.end(), added,
                                        [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
    entries_.insert(place, added);
}

void ColliderList::Remove(Collider& collider) {
    auto entry = std::lower_bound(entries_.begin(), entries_.end(), collider.Serial(),
                                  [](const Entry& at, uint64_t serial) { return at.serial < serial; });
    for (; entry != entries_.end() && entry->serial == collider.Serial(); ++entry) {
        if (entry->collider == &collider) entry->collider = nullptr;
    }
}

void ColliderList::DropCleared() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.collider == nullptr; });
}

}  // namespace engine
