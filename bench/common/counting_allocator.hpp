#pragma once
// Counts the heap allocations of a benchmark's process, so that a benchmark can report the
// allocations one operation makes beside its time.

#include <cstddef>

namespace lumi::bench {

std::size_t allocations_so_far() noexcept;

}  // namespace lumi::bench
