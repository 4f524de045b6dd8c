#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class Component;

/// The components of one scene object, in the order they were added. Most objects hold a transform and a few
/// components, so the first few entries sit inside the object itself and only a longer list takes a block of
/// its own: making and destroying an object then costs no allocation for its list. Read like a vector.
class ComponentList {
public:
    using Entry = std::unique_ptr<Component>;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    /// Destroys the components first to last, as a vector does.
    ~ComponentList() {
        for (size_t i = 0; i < size_; ++i) entries_[i].reset();
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Entry& operator[](size_t index) const { return entries_[index]; }
    const Entry& front() const { return entries_[0]; }
    const Entry* begin() const { return entries_; }
    const Entry* end() const { return entries_ + size_; }

    void push_back(Entry entry) {
        if (size_ == capacity_) Grow();
        entries_[size_++] = std::move(entry);
    }
    /// Gives up the first entry without destroying it, for an entry the list names but does not own.
    void ReleaseFront() { (void)entries_[0].release(); }
    /// Removes and destroys `component`, keeping the others in order. The list is whole again before the
    /// component's destructor runs.
    void Erase(const Component* component) {
        Entry* found = std::find_if(entries_, entries_ + size_, [component](const Entry& entry) {
            return entry.get() == component;
        });
        if (found == entries_ + size_) return;
        const Entry removed = std::move(*found);
        std::move(found + 1, entries_ + size_, found);
        --size_;
    }

private:
    static constexpr uint32_t kInlineCount = 4;

    void Grow() {
        capacity_ *= 2;
        auto grown = std::make_unique<Entry[]>(capacity_);
        std::move(entries_, entries_ + size_, grown.get());
        spilled_ = std::move(grown);
        entries_ = spilled_.get();
    }

    Entry* entries_ = inline_;
    uint32_t size_ = 0;
    uint32_t capacity_ = kInlineCount;
    std::unique_ptr<Entry[]> spilled_;
    Entry inline_[kInlineCount];
};

}  // namespace engine
