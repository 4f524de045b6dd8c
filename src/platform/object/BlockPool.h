#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include <sanitizer/asan_interface.h>

namespace engine {

/// The size of a cache line on the machines the engine runs on, for laying out and prefetching hot data.
inline constexpr size_t kCacheLineBytes = 64;

/// Memory for many objects of one type that come and go one at a time, carved from chunks that grow as
/// needed. A freed block goes back on a list for the next object instead of back to the heap, so making and
/// freeing an object costs a few pointer moves. Each block starts on a cache line, so an object spans no more
/// lines than its size needs and a pass over a few of its fields touches only their lines. The chunks are kept
/// until the pool goes: a scene's objects are usually followed by as many again (a reload), which reuse them.
/// In address-sanitized builds a free block is poisoned, so a use after free is still caught.
template <class T>
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool() {
        for (const Chunk& chunk : chunks_) {
            ASAN_UNPOISON_MEMORY_REGION(chunk.blocks.get(), chunk.count * sizeof(Block));
        }
    }

    /// Raw storage for one T; construct it with placement new.
    void* Allocate() {
        if (free_ == nullptr) Grow();
        Block* block = free_;
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(Block));
        free_ = block->next;
        return block->storage;
    }
    /// Takes back storage from Allocate whose object has been destroyed.
    void Deallocate(void* storage) {
        auto* block = static_cast<Block*>(storage);
        block->next = free_;
        free_ = block;
        ASAN_POISON_MEMORY_REGION(block, sizeof(Block));
    }

private:
    union alignas(std::max(alignof(T), kCacheLineBytes)) Block {
        Block* next;
        alignas(T) std::byte storage[sizeof(T)];
    };
    static constexpr size_t kFirstChunk = 64;
    static constexpr size_t kLargestChunk = 4096;

    // Chunks double up to a size where one more costs little next to what it holds, and each is threaded onto
    // the free list in address order, so objects made one after another sit side by side.
    void Grow() {
        const size_t count =
            chunks_.empty() ? kFirstChunk : std::min(chunks_.back().count * 2, kLargestChunk);
        chunks_.push_back({std::make_unique_for_overwrite<Block[]>(count), count});
        Block* blocks = chunks_.back().blocks.get();
        for (size_t i = count; i-- > 0;) {
            blocks[i].next = free_;
            free_ = &blocks[i];
            ASAN_POISON_MEMORY_REGION(&blocks[i], sizeof(Block));
        }
    }

    struct Chunk {
        std::unique_ptr<Block[]> blocks;
        size_t count;
    };
    std::vector<Chunk> chunks_;
    Block* free_ = nullptr;
};

}  // namespace engine
