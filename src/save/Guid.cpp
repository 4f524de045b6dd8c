#include "save/Guid.h"

#include <cstdint>
#include <random>

#include <fmt/format.h>

namespace EntitySaveSystem::Util {

std::string NewGuid() {
    // The system's entropy, not the world's seeded generator: ids must differ between runs that repeat exactly.
    std::random_device device;
    const auto next = [&device] { return (static_cast<uint64_t>(device()) << 32) | device(); };
    const uint64_t high = (next() & ~0xF000ull) | 0x4000ull;                // version 4
    const uint64_t low = (next() & ~(0x3ull << 62)) | (0x2ull << 62);       // variant 10xx
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace EntitySaveSystem::Util
