#include "save/Guid.h"

#include <array>
#include <cstdint>
#include <random>

#include <fmt/format.h>

namespace EntitySaveSystem::Util {

namespace {

// Seeded once per thread from the system's entropy, not from the world's seeded generator: ids must differ
// between runs that repeat exactly. Asking the entropy source for every id costs a system call each time.
std::mt19937_64& Generator() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::array<std::random_device::result_type, std::mt19937_64::state_size> seed{};
        for (auto& word : seed) word = device();
        std::seed_seq sequence(seed.begin(), seed.end());
        return std::mt19937_64(sequence);
    }();
    return generator;
}

}  // namespace

std::string NewGuid() {
    std::mt19937_64& next = Generator();
    const uint64_t high = (next() & ~0xF000ull) | 0x4000ull;           // version 4
    const uint64_t low = (next() & ~(0x3ull << 62)) | (0x2ull << 62);  // variant 10xx
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace EntitySaveSystem::Util
