#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
        for (size_t i = 0; i < count; ++i) {
            if (Component* component = entries_[i]) step(*component);
        }
    }

  private:
    uint32_t Component::*slot_;
    std::vector<Component*> entries_;
    bool dirty_ = false;
};

}  // namespace engine
