#pragma once

#include <utility>
#include <vector>

namespace engine {

/// Lists lent out for the length of one pass and then given back with their capacity. Passes that run inside each
/// other (a destroy step that destroys more) each get a list of their own, and once the pool has grown a pass
/// allocates nothing.
template <class T>
class ScratchPool {
public:
    /// One borrowed list, empty when lent; it goes back to the pool when the lease ends.
    class Lease {
    public:
        explicit Lease(ScratchPool& pool) : pool_(pool), list_(pool.Take()) {}
        ~Lease() { pool_.GiveBack(std::move(list_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        // Like a pointer, a const lease still lends a list that can be filled.
        std::vector<T>& operator*() const { return list_; }
        std::vector<T>* operator->() const { return &list_; }

    private:
        ScratchPool& pool_;
        mutable std::vector<T> list_;
    };

    Lease Borrow() { return Lease(*this); }

private:
    std::vector<T> Take() {
        if (idle_.empty()) return {};
        std::vector<T> list = std::move(idle_.back());
        idle_.pop_back();
        return list;
    }
    void GiveBack(std::vector<T> list) {
        list.clear();
        idle_.push_back(std::move(list));
    }

    std::vector<std::vector<T>> idle_;
};

}  // namespace engine
