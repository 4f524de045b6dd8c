#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/object/BlockPool.h"

namespace engine {

class Component;

/// The components that take one kind of frame step, in (execution order, creation serial) order once sorted.
/// Each component remembers its place in the list in the field `slot` names, so removal needs no search; it
/// leaves a null entry until the next sort, so a pass may walk the list while components go.
class StepList {
  public:
    explicit StepList(uint32_t Component::*slot) : slot_(slot) {}

    void Add(Component& component);
    void Remove(Component& component);
    void SortIfNeeded();
    /// Walks the entries present when the pass began: components added during it wait for the next one.
    template <class Step>
    void ForEach(Step step) const {
        const size_t count = entries_.size();
        const bool longList = count >= kLongList;
        for (size_t i = 0; i < count; ++i) {
            if (longList && i + kLookahead < count) PrefetchStep(entries_[i + kLookahead]);
            if (Component* component = entries_[i]) step(*component);
        }
    }

    /// From this many entries the components are mostly out of the nearer caches and each step would wait on its
    /// component; the walk then asks for each one some entries ahead. With fewer, asking costs more than it saves.
    static constexpr size_t kLongList = 4096;

  private:
    static constexpr size_t kLookahead = 8;

    /// Asks for what a step of `component` reads: the base's step fields and its vtable in the first line, and the
    /// line after it, where a component type's own fields begin.
    static void PrefetchStep(const Component* component) {
        if (component == nullptr) return;
        const auto* bytes = reinterpret_cast<const char*>(component);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + kCacheLineBytes);
    }

    uint32_t Component::*slot_;
    std::vector<Component*> entries_;
    bool dirty_ = false;
};

}  // namespace engine
