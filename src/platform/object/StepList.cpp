/*
 * Adding appends and removing leaves a null in place; the next SortIfNeeded drops the nulls,
 * restores the order and rewrites each component's slot.
 */
#include "platform/object/StepList.h"

#include <algorithm>
#include <utility>

#include "platform/object/Component.h"

namespace engine {

void StepList::Add(Component& component) {
    component.*slot_ = static_cast<uint32_t>(entries_.size());
    entries_.push_back(&component);
    dirty_ = true;
}

void StepList::Remove(Component& component) {
    const size_t slot = component.*slot_;
    // A slot past the end or an entry holding another pointer means the component is not listed,
    // so a second removal does nothing.
    if (slot >= entries_.size() || entries_[slot] != &component) return;
    entries_[slot] = nullptr;
    dirty_ = true;
}

void StepList::SortIfNeeded() {
    if (!dirty_) return;
    std::erase(entries_, nullptr);
    std::sort(entries_.begin(), entries_.end(), [](const Component* a, const Component* b) {
        return std::pair(a->executionOrder_, a->creationSerial_) <
               std::pair(b->executionOrder_, b->creationSerial_);
    });
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i]->*slot_ = static_cast<uint32_t>(i);
    dirty_ = false;
}

}  // namespace engine
