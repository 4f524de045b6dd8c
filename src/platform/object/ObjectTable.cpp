/*
 * Hands out object tables from a shared pool and gives each registered object a slot and
 * generation. A released table goes to the idle list with its slots and generations intact, so ids
 * from its earlier use stay stale when the next holder acquires it. The mutex covers the pool's
 * lists, not the slots within a table.
 */
#include "platform/object/ObjectTable.h"

#include <cassert>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct TablePool {
    std::mutex mutex;
    std::vector<std::unique_ptr<ObjectTable>> all;
    std::vector<ObjectTable*> idle;
};

TablePool& Pool() {
    // Deliberately never destroyed: handles in statics may be resolved during static destruction.
    static auto* pool = new TablePool;
    return *pool;
}

}  // namespace

ObjectTable& ObjectTable::Acquire() {
    TablePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    if (!pool.idle.empty()) {
        ObjectTable* table = pool.idle.back();
        pool.idle.pop_back();
        return *table;
    }
    pool.all.push_back(std::unique_ptr<ObjectTable>(new ObjectTable));
    return *pool.all.back();
}

void ObjectTable::Release(ObjectTable& table) {
    assert(table.LiveCount() == 0 && "every object must be gone before its table is released");
    TablePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    pool.idle.push_back(&table);
}

ObjectId ObjectTable::Register(Object& object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = &object;
    return {index, slots_[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    // A stale or repeated id stops here, so a slot is never put on the free list twice.
    if (Resolve(id) == nullptr) return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // After slot 3 at generation 1 is freed, id {3, 1} no longer matches its generation 2. On
    // wrap-around 0 is skipped, because it marks the null id.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
}

}  // namespace engine
