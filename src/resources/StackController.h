#pragma once

#include <algorithm>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "resources/StackChangedEventArgs.h"

namespace detail {

/// The behaviour both stack bases share. `Distinct` only makes the two bases different types, so that a
/// reference of one never accepts the other.
template <class T, class Distinct>
class ItemStack : public engine::Component {
  public:
    /// Capacity; -1 is unbounded.
    virtual int Size() const { return -1; }

    /// Appends the item at the top; false, with nothing changed, when the stack is full, or the item is gone
    /// or already held (holding it twice would lay it out twice and let one Remove leave a stray entry).
    virtual bool Push(T* item) {
        if (HasMaxItems() || item == nullptr || Holds(item)) return false;
        items.emplace_back(item);
        OnAddItem(item);
        UpdateStack();
        if (OnStackChanged.SubscriberCount() > 0)
            OnStackChanged.Raise(this, StackChangedEventArgs<T>({item}, {}));
        return true;
    }

    /// Takes the top item off; null when the stack is empty. Destroyed items on top are dropped on the way,
    /// since there is nothing left of them to hand out.
    virtual T* Pop() {
        while (!items.empty() && !items.back()) items.pop_back();
        if (items.empty()) return nullptr;
        T* top = items.back().Get();
        Remove(top);
        return top;
    }

    /// Takes the item out. An item this stack does not hold is left alone: it may belong to another stack.
    virtual void Remove(T* item) {
        const auto found = std::find(items.begin(), items.end(), item);
        if (item == nullptr || found == items.end()) return;
        items.erase(found);
        OnRemoveItem(item);
        UpdateStack();
        if (OnStackChanged.SubscriberCount() > 0)
            OnStackChanged.Raise(this, StackChangedEventArgs<T>({}, {item}));
    }

    int Count() const { return static_cast<int>(items.size()); }
    /// The item at `index` (0 is the bottom); null when it was destroyed.
    T* GetItemAt(int index) const { return items.at(static_cast<size_t>(index)).Get(); }
    bool IsEmpty() const { return items.empty(); }
    bool HasMaxItems() const { return Size() >= 0 && Count() == Size(); }
    bool CanFit(int numItems) const {
        const int size = Size();
        if (size == 0) return false;
        return size == -1 || Count() + numItems <= size;
    }
    bool Holds(const T* item) const { return std::find(items.begin(), items.end(), item) != items.end(); }

    /// Raised after the hooks and the layout ran, with the stack as sender.
    engine::GuardedEvent<StackChangedEventArgs<T>> OnStackChanged;

  protected:
    virtual void OnAddItem(T* /*item*/) {}
    virtual void OnRemoveItem(T* /*item*/) {}
    /// Lays the items out; nothing by default.
    virtual void UpdateStack() {}

    /// Bottom (first pushed) to top. Held by handle, so an item destroyed while stacked reads as null.
    std::vector<engine::Ref<T>> items;
};

}  // namespace detail

/// A stack of items of type T: capacity, push, pop, remove and a change event.
template <class T>
class BaseStackController : public detail::ItemStack<T, BaseStackController<T>> {};

/// The second stack base, the same in every way as BaseStackController but a type of its own; the resource
/// stacks derive from it.
template <class T>
class StackController : public detail::ItemStack<T, StackController<T>> {};
