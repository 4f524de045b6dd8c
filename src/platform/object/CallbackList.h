#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A plain public list of no-argument callbacks. Anyone may add and anyone may raise; nobody removes. Raising calls
/// the callbacks in the order they were added; callbacks added while raising wait for the next raise.
class CallbackList {
public:
    void Add(std::function<void()> callback) { callbacks_.push_back(std::move(callback)); }
    CallbackList& operator+=(std::function<void()> callback) {
        Add(std::move(callback));
        return *this;
    }
    void Invoke() const {
        const size_t count = callbacks_.size();
        for (size_t i = 0; i < count; ++i) {
            if (callbacks_[i]) callbacks_[i]();
        }
    }
    size_t Count() const { return callbacks_.size(); }

private:
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
