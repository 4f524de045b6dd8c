#pragma once

#include <cstddef>
#include <vector>

#include "platform/object/ObjectId.h"

namespace engine {

class Object;

/// The table every handle resolves through. A slot's generation moves on when its object goes, so every old id of
/// that slot reads as null from then on: this is the alive test.
///
/// Tables come from a process-wide pool and are never freed: a handle kept in a static (a singleton's slot) may
/// outlive the world that made it, and must still read as null rather than touch freed memory.
class ObjectTable {
public:
    static ObjectTable& Acquire();
    /// Returns a table whose objects are all gone to the pool.
    static void Release(ObjectTable& table);

    ObjectId Register(Object& object);
    void Unregister(ObjectId id);

    Object* Resolve(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    /// Asks the memory for the slot `id` names, a few steps before a long walk resolves it. Only a hint.
    void PrefetchSlot(ObjectId id) const {
        if (id.index < slots_.size()) __builtin_prefetch(&slots_[id.index]);
    }

    size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    ObjectTable() = default;

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
