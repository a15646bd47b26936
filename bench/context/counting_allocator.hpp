#pragma once
// Counts the heap allocations of the benchmark's process (one thread).

#include <cstddef>

namespace lumi::bench {

std::size_t allocations_so_far();

}  // namespace lumi::bench
