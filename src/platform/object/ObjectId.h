#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Names one engine object: a slot in the object table plus the slot's generation when the object was registered.
/// A generation of 0 never names a live object, so a default-constructed id is the null id.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{id.generation} << 32) | id.index);
    }
};
