// Counts the calls of operator new made by the calling thread, for benchmarks that check a
// steady state allocates nothing. Linked into the benchmark programs only (it replaces the
// global operator new and delete there); the game itself never counts.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>

namespace bench {

// Allocations by this thread since it started.
std::uint64_t allocations();

// The allocations since `before`, per iteration, as the benchmark's allocs_per_frame.
inline void count_allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations() - before), benchmark::Counter::kAvgIterations);
}

} // namespace bench
