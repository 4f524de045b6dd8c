#pragma once

#include <utility>
#include <vector>

#include "platform/object/GuardedEvent.h"

/// The items that joined and left a stack in one change; both lists are always there, empty when nothing
/// moved.
template <class T>
struct StackChangedEventArgs : engine::EventArgs {
    StackChangedEventArgs(std::vector<T*> addedItems = {}, std::vector<T*> removedItems = {})
        : added(std::move(addedItems)), removed(std::move(removedItems)) {}

    std::vector<T*> added;
    std::vector<T*> removed;
};
