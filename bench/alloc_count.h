// Counts the calls of operator new made by the calling thread, for benchmarks that check a
// steady state allocates nothing. Linked into the benchmark programs only (it replaces the
// global operator new and delete there); the game itself never counts.
#pragma once

#include <cstdint>

namespace bench {

// Allocations by this thread since it started.
std::uint64_t allocations();

} // namespace bench
