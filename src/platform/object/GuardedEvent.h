#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;

/// The arguments of an event that carries none beyond its sender.
struct EventArgs {};

/// An event with a sender and an arguments object. Subscribing and unsubscribing swap in a new immutable subscriber
/// list with a compare-and-swap, so they are safe from any thread; raising calls a snapshot of the list.
template <class Args>
class GuardedEvent {
public:
    using Handler = std::function<void(Object* sender, const Args& args)>;
    /// Names one subscription, for unsubscribing.
    using Subscription = uint64_t;

    GuardedEvent() : subscribers_(std::make_shared<const List>()) {}
    GuardedEvent(const GuardedEvent&) = delete;
    GuardedEvent& operator=(const GuardedEvent&) = delete;

    Subscription Subscribe(Handler handler) {
        const Subscription id = nextId_.fetch_add(1, std::memory_order_relaxed);
        Update([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    /// True when the subscription was there.
    bool Unsubscribe(Subscription id) {
        bool removed = false;
        Update([&](List& list) { removed = std::erase_if(list, [id](const Entry& e) { return e.id == id; }) > 0; });
        return removed;
    }
    void Raise(Object* sender, const Args& args) const {
        const std::shared_ptr<const List> snapshot = subscribers_.load();
        for (const Entry& entry : *snapshot) entry.handler(sender, args);
    }
    size_t SubscriberCount() const { return subscribers_.load()->size(); }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class Edit>
    void Update(Edit edit) {
        std::shared_ptr<const List> current = subscribers_.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            edit(*next);
            if (subscribers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> subscribers_;
    std::atomic<Subscription> nextId_{1};
};

}  // namespace engine
