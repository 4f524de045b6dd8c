#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine::tween::detail {

/// Memory for a world's tweens, handed out from large blocks in the order tweens are made and reused by size once
/// they end. The frame walks every running tween; kept side by side instead of scattered among the objects made
/// between them, they are read as one stream. Blocks are freed with the arena, which lives as long as any tween
/// that came from it (each holds it through its allocator), so a handle kept past its world stays safe. Like the
/// rest of the tween system it is used from the main thread only. Memory of ended tweens is kept for the next ones,
/// so a world holds on to what its busiest frame of tweens needed.
class CoreArena {
public:
    CoreArena() = default;
    CoreArena(const CoreArena&) = delete;
    CoreArena& operator=(const CoreArena&) = delete;

    void* Allocate(size_t bytes) {
        const size_t size = RoundUp(bytes);
        if (size > kLargest) return ::operator new(size);
        std::vector<void*>& reusable = FreeList(size);
        if (!reusable.empty()) {
            void* block = reusable.back();
            reusable.pop_back();
            return block;
        }
        if (size > left_) {
            blocks_.push_back(std::make_unique<std::byte[]>(kBlockBytes));
            next_ = blocks_.back().get();
            left_ = kBlockBytes;
        }
        void* block = next_;
        next_ += size;
        left_ -= size;
        return block;
    }

    void Deallocate(void* block, size_t bytes) {
        const size_t size = RoundUp(bytes);
        if (size > kLargest) {
            ::operator delete(block);
            return;
        }
        FreeList(size).push_back(block);
    }

private:
    static constexpr size_t kAlignment = alignof(std::max_align_t);
    static constexpr size_t kBlockBytes = 64 * 1024;
    /// Larger requests (none of the engine's kinds) go to the heap.
    static constexpr size_t kLargest = 1024;

    static size_t RoundUp(size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }
    std::vector<void*>& FreeList(size_t size) {
        const size_t index = size / kAlignment;
        if (freeLists_.size() <= index) freeLists_.resize(index + 1);
        return freeLists_[index];
    }

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    size_t left_ = 0;
    std::vector<std::vector<void*>> freeLists_;
};

/// The allocator that gives a tween (with its shared count) memory from an arena and keeps the arena alive.
template <class T>
class ArenaAllocator {
public:
    using value_type = T;

    explicit ArenaAllocator(std::shared_ptr<CoreArena> arena) : arena_(std::move(arena)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena_(other.Arena()) {}

    T* allocate(size_t count) { return static_cast<T*>(arena_->Allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) { arena_->Deallocate(block, count * sizeof(T)); }

    const std::shared_ptr<CoreArena>& Arena() const { return arena_; }
    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena_ == other.Arena();
    }

private:
    std::shared_ptr<CoreArena> arena_;
};

}  // namespace engine::tween::detail
