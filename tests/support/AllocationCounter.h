#pragma once

namespace engine::testing {

/// Heap allocations made through global operator new since the test program started. Linking this replaces the
/// global operator new of the whole test executable with a counting one.
long AllocationCount();

}  // namespace engine::testing
